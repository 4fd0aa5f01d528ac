#!/usr/bin/env bash
# Under Weston, whose X window manager places X windows itself, the program
# journals once that its windows could not be placed, and goes on.
source "$(dirname "$0")/lib.sh"
start_weston
export LANG=en_US.UTF-8
mkdir -p "$USER_DIR"
printf '[Configuration]\r\nLangue=en\r\nfirsthelp=false\r\n' >"$USER_DIR/config.ini"

start_notavo
wait_for_journal "Fenêtres : placées ailleurs par le gestionnaire de fenêtres (demandé "
[[ "$(grep -c "Fenêtres : placées ailleurs" "$JOURNAL")" == 1 ]] || fail "the refusal was journalled more than once"
kill -0 "$NOTAVO_PID" || fail "the program died"
window_of_size 72x16 >/dev/null || fail "the tab is gone"

code=0
stop_notavo || code=$?
[[ $code == 0 ]] || fail "SIGTERM exit code $code"
[[ "$(tail -n 1 "$JOURNAL")" == *"  Fin normale"$'\r' ]] || fail "last line is not Fin normale"
echo "e2e weston: 1 passed, 0 failed"
