#!/usr/bin/env bash
# "notavo --add" against a running Notavo with its panel slid in: the time
# from the call to its exit, when the task is written to the file and shown
# in "To do" (the running Notavo answers only after both), beside the floor
# of starting the same executable for "--version". Median of 20 each.
set -euo pipefail
PROGRAM_DIR=${1:-build}/program
PROGRAM_DIR=$(cd "$PROGRAM_DIR" && pwd)
NOTAVO="$PROGRAM_DIR/Notavo"
WORK=$(mktemp -d)
export APPDATA="$WORK/appdata" XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK/home"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$APPDATA/Notavo" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Configuration]\r\nfirsthelp=false\r\n' >"$APPDATA/Notavo/config.ini"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
XVFB=$!
NOTAVO_PID=
trap '[[ -n "$NOTAVO_PID" ]] && kill "$NOTAVO_PID"; kill "$XVFB"; rm -rf "$WORK"' EXIT
for _ in $(seq 100); do [[ -s "$WORK/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' <"$WORK/display")"
"$NOTAVO" --show >/dev/null 2>&1 &
NOTAVO_PID=$!
until [[ -S "$XDG_RUNTIME_DIR/corvande.notavo.d/control" ]]; do sleep 0.1; done
sleep 1

median() { sort -n | awk '{v[NR]=$1} END {print (v[int((NR+1)/2)] + v[int(NR/2)+1]) / 2}'; }
elapsed_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
adds=() floors=()
for i in $(seq 20); do
    adds+=("$(elapsed_ms "$NOTAVO" --add "Task number $i")")
    floors+=("$(elapsed_ms "$NOTAVO" --version)")
done
rows=$(sqlite3 "$APPDATA/Notavo/data/liste.db" "SELECT count(*) FROM liste WHERE item LIKE 'Task number %'")
[[ $rows == 20 ]] || { echo "only $rows tasks in the file" >&2; exit 1; }
add=$(printf '%s\n' "${adds[@]}" | median)
floor=$(printf '%s\n' "${floors[@]}" | median)
awk -v a="$add" -v f="$floor" 'BEGIN {
    printf "notavo --add, written and shown: median %.1f ms\n", a / 1000
    printf "floor, notavo --version:         median %.1f ms\n", f / 1000
    printf "ratio add / floor:               %.2f\n", a / f }'
