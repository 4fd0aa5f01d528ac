#!/usr/bin/env bash
# A first start with a German locale and a per-user folder that only the user
# can read, a refused second start that brings the panel in, the windows at
# the top edge, the tab sliding the panel in, and an orderly end on SIGTERM;
# then a start despite a runtime folder open to all with another user's lock
# held in it.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=de_DE.UTF-8 LC_ALL= LC_MESSAGES=

start_notavo
grep -qF -- "--- Démarrage : $NOTAVO | dossier courant : " "$JOURNAL" || fail "start line"
grep -qF -- "Données : copié $PROGRAM_DIR/data/liste.db -> $DATABASE" "$JOURNAL" || fail "database copy line"
grep -qF -- "Langue : de" "$JOURNAL" || fail "language line"
grep -qx $'Langue=de\r' "$USER_DIR/config.ini" || fail "config.ini lacks Langue=de"
[[ "$(sql "SELECT count(*) FROM pragma_table_info('liste')")" == 10 ]] || fail "database not upgraded"
for path in "$USER_DIR" "$USER_DIR/data" "$USER_DIR/backgrounds"; do
    [[ "$(stat -c %a "$path")" == 700 ]] || fail "$path is $(stat -c %a "$path"), not 700"
done
for path in "$USER_DIR/config.ini" "$JOURNAL" "$DATABASE" "$USER_DIR"/backgrounds/*; do
    [[ "$(stat -c %a "$path")" == 600 ]] || fail "$path is $(stat -c %a "$path"), not 600"
done
wait_until 5 file_filled "$OPENED"
grep -qF "file://$PROGRAM_DIR/help/de/demarrage-rapide.html" "$OPENED" || fail "quick-start help not opened"

# A second start is refused, leaves the first running and exits with 0...
code=0
timeout 20 "$NOTAVO" >/dev/null 2>&1 || code=$?
[[ $code == 0 ]] || fail "second start exit code $code"
grep -qF -- "Autre instance déjà en cours (code 183) : arrêt" "$JOURNAL" || fail "refusal line"
kill -0 "$NOTAVO_PID" || fail "first instance died"
# ... and asks the first to bring its panel in, which a command slides out again.
panel=$(window_named '^Notavo$' 300x550) || fail "no 300x550 panel"
eventually mapped_as "$panel" IsViewable || fail "the second start left the panel $(map_state "$panel")"
"$NOTAVO" --hide || fail "--hide failed"
eventually mapped_as ! "$panel" IsViewable || fail "the panel stayed in"

# Slid out: the panel hidden, the tab on the top edge, centred.
tab=$(window_of_size 72x16) || fail "no 72x16 tab"
panel=$(window_named '^Notavo$' 300x550) || fail "no 300x550 panel"
[[ "$(screen_position "$tab")" == "924,0" ]] || fail "tab at $(screen_position "$tab")"
[[ "$(map_state "$panel")" == IsUnMapped ]] || fail "the slid-out panel is $(map_state "$panel")"

# A click on the tab slides the panel in; the tab follows below it.
xdotool mousemove 960 8 click 1
eventually mapped_as "$panel" IsViewable || fail "the slid-in panel is $(map_state "$panel")"
[[ "$(screen_position "$panel")" == "810,0" ]] || fail "slid-in panel at $(screen_position "$panel")"
eventually placed_at "$tab" "924,550" || fail "slid-in tab at $(screen_position "$tab")"
sleep 0.3
# "To do" ("Zu erledigen") in front: its tab is drawn lighter than "Erledigt" beside it.
to_do=$(pixel_red 830 44)
done_tab=$(pixel_red 950 44)
(( to_do > done_tab )) || fail "\"To do\" is not in front ($to_do vs $done_tab)"

code=0
stop_notavo || code=$?
[[ $code == 0 ]] || fail "SIGTERM exit code $code"
[[ "$(tail -n 1 "$JOURNAL")" == *"  Fin normale"$'\r' ]] || fail "last line is not Fin normale"

# A broken session leaves the runtime folder writable by all, and another
# user holds a lock file of that name there: the lock (and the control socket
# beside it) go into the per-user folder instead, with one journal line.
chmod 711 "$WORK"
chmod 1777 "$XDG_RUNTIME_DIR"
rm -f "$XDG_RUNTIME_DIR/corvande.notavo.lock"
setpriv --reuid=65534 --regid=65534 --clear-groups \
    sh -c 'exec 9>>"$1" && flock -n 9 && exec sleep 600' sh "$XDG_RUNTIME_DIR/corvande.notavo.lock" &
HOLDER_PID=$!
trap 'kill "$HOLDER_PID" 2>/dev/null; cleanup' EXIT
held() { [[ "$(stat -c %u "$XDG_RUNTIME_DIR/corvande.notavo.lock" 2>/dev/null)" == 65534 ]]; }
eventually held || fail "the other user's lock was never planted"
start_notavo
grep -qF "Verrou refusé (pas à l'utilisateur seul) : $XDG_RUNTIME_DIR ; verrou dans $USER_DIR" "$JOURNAL" \
    || fail "refused runtime folder not journalled"
grep -c "Autre instance" "$JOURNAL" | grep -qx 1 || fail "the other user's lock was taken for a running Notavo"
[[ -f "$USER_DIR/corvande.notavo.lock" ]] || fail "no lock in the per-user folder"
timeout 20 "$NOTAVO" --show || fail "--show did not reach the running Notavo"
stop_notavo || fail "the start beside the other user's lock did not end cleanly"
echo "e2e startup: 1 passed, 0 failed"
