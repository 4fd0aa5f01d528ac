#!/usr/bin/env bash
# A SIGTERM that arrives while a box of the start is open (an unreadable
# background picture) ends the program the orderly way, as it does later on.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8
mkdir -p "$USER_DIR"
printf 'not a picture' >"$USER_DIR/broken.png"
printf '[Configuration]\r\nLangue=en\r\nfirsthelp=false\r\nbgmode=image\r\nbgimage=broken.png\r\n' >"$USER_DIR/config.ini"

"$NOTAVO" >"$WORK/notavo.out" 2>&1 &
NOTAVO_PID=$!
box_shown() { box=$(xdotool search --onlyvisible --name '^Notavo$' 2>/dev/null | head -n 1) && [[ -n $box ]]; }
wait_until 20 box_shown || fail "the warning about the picture never showed"
grep -qF "Fenêtres créées" "$JOURNAL" && fail "the windows were made before the box was answered"

kill -TERM "$NOTAVO_PID"
eventually ended "$NOTAVO_PID" || fail "SIGTERM during the start-up box was lost: the program runs on"
code=0
wait "$NOTAVO_PID" || code=$?
NOTAVO_PID=
[[ $code == 0 ]] || fail "exit code $code"
[[ "$(tail -n 1 "$JOURNAL")" == *"  Fin normale"$'\r' ]] || fail "last line is not Fin normale"
echo "e2e startsignal: 1 passed, 0 failed"
