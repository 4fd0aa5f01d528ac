#!/usr/bin/env bash
# The program as installed from the package: unpacked into a scratch root whose
# files are read-only (and, when the test runs as root, owned by another user
# than the one who starts it), started through bin/notavo with a fresh home
# folder. The per-user copies must be the user's to write: a task typed in is
# stored, and the session start-up entry names the installed command. With
# NOTAVO_SCREENSHOT set, the slid-in panel is saved there.
source "$(dirname "$0")/../e2e/lib.sh"
ROOT="$WORK/root"
dpkg-deb -x "$(echo "$PACKAGE_DIR"/notavo_*.deb)" "$ROOT"
chmod -R a-w "$ROOT/usr"
trap 'chmod -R u+w "$ROOT"; cleanup' EXIT
PROGRAM_DIR="$ROOT/usr/lib/notavo"

# A user as on a desktop: no APPDATA, the per-user folder below ~/.local/share.
unset APPDATA XDG_DATA_HOME
USER_DIR="$HOME/.local/share/Notavo"
JOURNAL="$USER_DIR/Notavo.log"
DATABASE="$USER_DIR/data/liste.db"
NOTAVO="$ROOT/usr/bin/notavo"
if (( EUID == 0 )); then
    # Root may write anything: start the program as the unprivileged "nobody".
    touch "$OPENED"
    chown -R 65534:65534 "$HOME" "$XDG_RUNTIME_DIR" "$OPENED"
    chmod 755 "$WORK"
    printf '#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups "%s"\n' "$NOTAVO" \
        >"$WORK/bin/notavo-as-user"
    chmod +x "$WORK/bin/notavo-as-user"
    NOTAVO="$WORK/bin/notavo-as-user"
fi
start_xvfb
export LANG=en_US.UTF-8

start_notavo
grep -qF -- "--- Démarrage : $PROGRAM_DIR/Notavo | " "$JOURNAL" || fail "start line"
for name in data/liste.db backgrounds/ciel.jpg; do
    grep -qF -- "Données : copié $PROGRAM_DIR/$name -> $USER_DIR/$name" "$JOURNAL" \
        || fail "no copy line for $name"
    mode=$(stat -c %a "$USER_DIR/$name")
    (( (8#$mode & 8#600) == 8#600 )) || fail "$name copied with mode $mode"
done
# The database is written at start; a picture keeps the shipped file's time.
[[ "$(stat -c %Y "$USER_DIR/backgrounds/ciel.jpg")" == "$(stat -c %Y "$PROGRAM_DIR/backgrounds/ciel.jpg")" ]] \
    || fail "the copied picture lost its modification time"
grep -qF "copie impossible" "$JOURNAL" && fail "a copy was reported as failed"
for _ in $(seq 50); do [[ -s "$OPENED" ]] && break; sleep 0.1; done
grep -qF "file://$PROGRAM_DIR/help/en/demarrage-rapide.html" "$OPENED" || fail "help not opened"

# A click on the tab slides the panel in.
panel=
xdotool mousemove 960 8 click 1
for _ in $(seq 50); do
    panel=$(window_of_size 300x550) && [[ "$(window_position "$panel")" == "810,0" ]] && break
    sleep 0.1
done
[[ "$(window_position "$panel")" == "810,0" ]] || fail "the panel did not slide in"

# Every window carries the application icon for window managers: the tab, which
# no switcher lists, up to 64 pixels, the panel and its dialogs all sizes.
icon_sizes() { xprop -id "$1" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' '; }
has_icons() {
    local icons wanted
    icons=$(icon_sizes "$1")
    shift
    for wanted in "$@"; do
        [[ "$icons" == *"Icon ($wanted x $wanted)"* ]] || fail "a window lacks the $wanted px icon"
    done
}
tab=$(window_of_size 72x16)
has_icons "$tab" 16 32 48 64
[[ "$(icon_sizes "$tab")" != *"Icon (128 x 128)"* ]] || fail "the tab carries the 128 px icon"
has_icons "$panel" 16 32 48 64 128

tasks="Renew the passport|Book the dentist|Send the quarterly report"
IFS='|' read -ra typed <<<"$tasks"
for task in "${typed[@]}"; do
    xdotool type --delay 20 "$task"
    xdotool key Return
done
stored() { sql "SELECT group_concat(item, '|') FROM (SELECT item FROM liste ORDER BY id)"; }
for _ in $(seq 50); do
    [[ "$(stored)" == "$tasks" ]] && break
    sleep 0.1
done
[[ "$(stored)" == "$tasks" ]] || fail "typed tasks not stored: $(stored)"
if [[ -n "${NOTAVO_SCREENSHOT:-}" ]]; then
    # The panel slid in from the top edge, on a plain desktop colour.
    import -window root -crop 960x600+480+0 +repage "$WORK/screen.png"
    convert "$WORK/screen.png" -fill '#3c6e9f' -floodfill +0+0 black "$NOTAVO_SCREENSHOT"
fi

# "Start with the session" in the settings (Alt+P) writes a session entry that
# starts the installed command, not the executable behind it.
xdotool key alt+p
settings=
for _ in $(seq 50); do
    settings=$(xdotool search --onlyvisible --name '^Settings$' 2>/dev/null) && break
    sleep 0.1
done
[[ -n "$settings" ]] || fail "the settings did not open"
has_icons "$settings" 16 32 48 64 128
IFS=, read -r x y <<<"$(window_position "$settings")"
xdotool mousemove $((x + 30)) $((y + 207)) click 1 # the switch, below "Sort by"
entry="$HOME/.config/autostart/notavo.desktop"
for _ in $(seq 50); do [[ -s "$entry" ]] && break; sleep 0.1; done
grep -qx "Exec=\"$ROOT/usr/bin/notavo\"" "$entry" || fail "session entry: $(cat "$entry" 2>&1)"
xdotool key Escape
stop_notavo || fail "no orderly end"
[[ "$(tail -n 1 "$JOURNAL")" == *"  Fin normale"$'\r' ]] || fail "last line is not Fin normale"
echo "package run: 1 passed, 0 failed"
