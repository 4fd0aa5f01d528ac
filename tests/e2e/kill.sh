#!/usr/bin/env bash
# Kills the real program with SIGKILL again and again while tasks are added
# (Enter), moved (Alt+Down) and completed (Alt+F): at random moments, and
# inside a commit (a tracer stops the program at one of its fdatasync calls).
# After each kill: the death was that SIGKILL and nothing else, the file is
# sound, and every command whose effect the screen showed is in the file with
# the status and position the screen showed.
# NOTAVO_KILLS sets the number of kills (a handful by default; raise it by hand).
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8
kills=${NOTAVO_KILLS:-6}
[[ -n "$kills" ]] || kills=6

mkdir -p "$USER_DIR"
printf '[Configuration]\r\nLangue=en\r\nfirsthelp=false\r\nsortby=manual\r\n' >"$USER_DIR/config.ini"

# The To-do list of the slid-in panel (at the top edge, x 810 to 1110): a
# fingerprint of its pixels tells when a command's effect has been drawn.
FIRST_ROW_Y=77
list_print() {
    import -window root -crop 290x460+815+66 -depth 8 rgb:- 2>/dev/null | md5sum
}

# Whether the program runs (a zombie has lost its windows already).
alive() {
    local state
    state=$(cut -d' ' -f3 "/proc/$program/stat" 2>/dev/null) && [[ $state != Z ]]
}

# Waits (up to 5 s) until the list no longer shows $1; false when the program
# died or the screen never changed. A change counts only when the program
# still ran after the picture was taken: its windows vanish with it.
shown_after() {
    local print
    for _ in $(seq 50); do
        print=$(list_print)
        alive || return 1
        [[ "$print" != "$1" ]] && return 0
        sleep 0.1
    done
    return 1
}

# What the screen showed: each task's status and position, by name.
declare -A STATUS=() POS=()
# The command sent last whose effect the screen did not show (yet): the tasks
# it touches may be found either way in the file.
PENDING=()
checked=0

todo_in_order() {
    local name
    for name in "${!STATUS[@]}"; do
        [[ ${STATUS[$name]} == 1 ]] && echo "${POS[$name]} $name"
    done | sort -n | cut -d' ' -f2-
}

verify_file() {
    [[ "$(sql "PRAGMA integrity_check")" == ok ]] || fail "integrity check after kill $round"
    local name expected=${#STATUS[@]} rows
    for name in "${!STATUS[@]}"; do
        [[ " ${PENDING[*]} " == *" $name "* ]] && continue
        [[ "$(sql "SELECT status || '|' || pos FROM liste WHERE item = '$name'")" == "${STATUS[$name]}|${POS[$name]}" ]] \
            || fail "kill $round: '$name' shown as status ${STATUS[$name]}, position ${POS[$name]}; file: $(sql "SELECT status || '|' || pos FROM liste WHERE item = '$name'")"
        checked=$(( checked + 1 ))
    done
    rows=$(sql "SELECT count(*) FROM liste")
    (( rows == expected || (${#PENDING[@]} > 0 && rows == expected + 1) )) \
        || fail "kill $round: $rows rows in the file, the screen showed $expected"
}

in_commit=0
for round in $(seq "$kills"); do
    # Every other round (not the first, whose start upgrades the new file) a
    # tracer kills the program at one of its first fdatasync calls: inside a
    # commit of the commands below.
    launcher=()
    if (( round > 1 && round % 2 == 0 )); then
        launcher=(strace -f -qq -o /dev/null -e trace=fdatasync
                  -e "inject=fdatasync:signal=KILL:when=$(( RANDOM % 12 + 1 ))")
    fi
    : >"$JOURNAL"
    start_notavo "${launcher[@]}"
    program=$(pgrep -n -x Notavo -P "$NOTAVO_PID" 2>/dev/null || echo "$NOTAVO_PID")
    xdotool mousemove 960 8 click 1
    sleep 0.4
    # The planned SIGKILL from here; a tracer's comes first when it hits, and
    # this one only ends a round whose commands never reached that commit.
    sent="$WORK/sent"
    rm -f "$sent"
    delay=$(( RANDOM % 30 + 8 ))
    (( ${#launcher[@]} )) && delay=$(( delay + 60 ))
    (sleep "${delay}e-1"; kill -9 "$program" 2>/dev/null && touch "$sent") &
    killer=$!
    PENDING=()
    step=0
    while alive; do
        name="round $round task $step"
        before=$(list_print)
        xdotool mousemove 960 19 click 1 type --delay 5 "$name" 2>/dev/null || break
        PENDING=("$name")
        xdotool key Return 2>/dev/null || break
        shown_after "$before" || break
        last=0
        for pos in "${POS[@]}"; do (( pos > last )) && last=$pos; done
        STATUS[$name]=1
        POS[$name]=$(( last + 1 ))
        PENDING=()
        mapfile -t todo < <(todo_in_order)
        if (( step % 3 == 1 && ${#todo[@]} >= 2 )); then
            # The first task of "To do" moves down one place.
            xdotool mousemove 960 $FIRST_ROW_Y click 1 2>/dev/null || break
            sleep 0.2
            before=$(list_print)
            PENDING=("${todo[0]}" "${todo[1]}")
            xdotool key alt+Down 2>/dev/null || break
            shown_after "$before" || break
            pos=${POS[${todo[0]}]}
            POS[${todo[0]}]=${POS[${todo[1]}]}
            POS[${todo[1]}]=$pos
            PENDING=()
        elif (( step % 3 == 2 )); then
            # The task just added is selected: Alt+F completes it.
            before=$(list_print)
            PENDING=("$name")
            xdotool key alt+f 2>/dev/null || break
            shown_after "$before" || break
            STATUS[$name]=2
            PENDING=()
        fi
        step=$(( step + 1 ))
    done
    code=0
    wait "$NOTAVO_PID" 2>/dev/null || code=$?
    NOTAVO_PID=
    kill "$killer" 2>/dev/null || true
    wait "$killer" 2>/dev/null || true
    [[ $code == 137 ]] || fail "kill $round: the program ended with status $code, not by SIGKILL"
    if [[ ! -e "$sent" ]]; then
        (( ${#launcher[@]} )) || fail "kill $round: the program died before the planned SIGKILL"
        in_commit=$(( in_commit + 1 ))
    fi
    verify_file
    # Each round starts on an empty list, so that its first row is its first task.
    sql "DELETE FROM liste"
    STATUS=()
    POS=()
done
echo "survived $kills kills ($in_commit inside a commit); $checked task states checked"
echo "e2e kill: 1 passed, 0 failed"
