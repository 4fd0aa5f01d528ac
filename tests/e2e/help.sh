#!/usr/bin/env bash
# Help on a system with no program to open it (no xdg-open, no browser): the
# first start's quick-start page and F1 each say in a box where the page is,
# and the journal notes it once.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8
mkdir -p "$WORK/nolauncher"
NOTED="Aide : aucun programme pour ouvrir "

box_shown() { visible_box '^Notavo$' >/dev/null; }
box_closed() { ! box_shown; }

# The first start shows the quick-start page's path before its windows.
PATH="$WORK/nolauncher" "$NOTAVO" >"$WORK/notavo.out" 2>&1 &
NOTAVO_PID=$!
wait_for_journal "$NOTED$PROGRAM_DIR/help/en/demarrage-rapide.html"
eventually box_shown || fail "no box for the quick-start page"
xdotool key Return
wait_for_journal "Fenêtres créées, lancement"
eventually tab_shown || fail "the screen tab never showed"
tab=$(window_of_size 72x16) || fail "no 72x16 tab"
panel=$(window_named '^Notavo$' 300x550) || fail "no 300x550 panel"

# F1 in the slid-in panel: the box again, and no second journal line.
"$NOTAVO" --show || fail "--show failed"
eventually mapped_as "$panel" IsViewable || fail "the panel did not slide in"
xdotool key F1
eventually box_shown || fail "no box for F1"
xdotool key Return
eventually box_closed || fail "the box of F1 stayed open"
[[ "$(grep -cF "$NOTED" "$JOURNAL")" == 1 ]] || fail "journal lines: $(grep -F "$NOTED" "$JOURNAL")"
[[ ! -e "$OPENED" ]] || fail "a launcher was run: $(cat "$OPENED")"
kill -0 "$NOTAVO_PID" || fail "Notavo ended"
stop_notavo || fail "Notavo did not end cleanly"
echo "e2e help: 1 passed, 0 failed"
