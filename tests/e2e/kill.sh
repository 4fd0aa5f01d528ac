#!/usr/bin/env bash
# Kills the real program with SIGKILL at random moments while tasks are being
# added, completed and moved, again and again: every task the screen showed as
# added must be in the file afterwards, and the file must stay sound.
# NOTAVO_KILLS sets the number of kills (a handful by default; raise it by hand).
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8
kills=${NOTAVO_KILLS:-6}
[[ -n "$kills" ]] || kills=6
SHOWN="$WORK/shown"
: >"$SHOWN"

mkdir -p "$USER_DIR"
printf '[Configuration]\r\nLangue=en\r\nfirsthelp=false\r\nsortby=manual\r\n' >"$USER_DIR/config.ini"

for round in $(seq "$kills"); do
    start_notavo
    xdotool mousemove 960 8 click 1
    sleep 0.4
    pid=$NOTAVO_PID
    (sleep "$(( RANDOM % 20 + 3 ))e-1"; kill -9 "$pid" 2>/dev/null) &
    killer=$!
    step=0
    while kill -0 "$pid" 2>/dev/null; do
        name="round $round task $step"
        xdotool mousemove 960 19 click 1 type --delay 5 "$name" 2>/dev/null || break
        xdotool key Return 2>/dev/null || break
        sleep 0.25
        # Still alive well after Enter: the screen has shown the task.
        kill -0 "$pid" 2>/dev/null && echo "$name" >>"$SHOWN"
        case $(( step % 3 )) in
            1) xdotool mousemove 960 77 click 1 key alt+Down 2>/dev/null || true ;;
            2) xdotool key alt+f 2>/dev/null || true ;;
        esac
        step=$(( step + 1 ))
    done
    wait "$killer" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    NOTAVO_PID=
    [[ "$(sql "PRAGMA integrity_check")" == ok ]] || fail "integrity check after kill $round"
    while IFS= read -r name; do
        [[ "$(sql "SELECT count(*) FROM liste WHERE item = '$name'")" == 1 ]] \
            || fail "task '$name' shown before kill $round is not in the file"
    done <"$SHOWN"
done
echo "survived $kills kills with $(wc -l <"$SHOWN") tasks shown and kept"
echo "e2e kill: 1 passed, 0 failed"
