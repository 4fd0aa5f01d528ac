#!/usr/bin/env bash
# Start-up of Notavo against a minimal Qt window started the same way under
# the same Xvfb: the time from launch until a window named "Notavo" is on the
# screen, median of several runs, as a ratio. With 10 000 tasks, the floor
# also reads the same 10 000 rows with the raw SQLite API.
set -euo pipefail
BUILD=${1:-build}
RUNS=${RUNS:-9}
PROGRAM="$BUILD/program/Notavo"
FLOOR="$BUILD/bench/startup/bench_minimal_window"
WORK=$(mktemp -d)
trap 'kill $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -noreset -nolisten tcp 3>"$WORK/display" 2>/dev/null &
XVFB=$!
for _ in $(seq 100); do [[ -s "$WORK/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' <"$WORK/display")"
export XDG_RUNTIME_DIR="$WORK/runtime" LANG=en_US.UTF-8
mkdir -p "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Milliseconds from launch until a visible window named Notavo exists.
time_to_window() {
    local start pid
    start=$(now_ms)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name '^Notavo$' >/dev/null 2>&1; do sleep 0.005; done
    echo $(( $(now_ms) - start ))
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    while xdotool search --onlyvisible --name '^Notavo$' >/dev/null 2>&1; do sleep 0.01; done
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# A per-user folder holding a database of the given number of tasks.
prepare() {
    export APPDATA="$WORK/appdata-$1"
    mkdir -p "$APPDATA/Notavo/data"
    printf '[Configuration]\r\nLangue=en\r\nfirsthelp=false\r\n' >"$APPDATA/Notavo/config.ini"
    cp "$BUILD/program/data/liste.db" "$APPDATA/Notavo/data/liste.db"
    sqlite3 "$APPDATA/Notavo/data/liste.db" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)
        INSERT INTO liste (id_source, item, note, date_creation, date_modification, status)
        SELECT 0, 'Task number ' || i, 'A note', 2461000.5, 2461000.5, 1 + (i % 2) FROM n;"
    "$PROGRAM" >/dev/null 2>&1 & sleep 2; kill -TERM $! ; wait $! || true  # upgrade the table once
}

for tasks in 0 10000; do
    prepare "$tasks"
    floor_args=("$FLOOR")
    (( tasks > 0 )) && floor_args+=("$APPDATA/Notavo/data/liste.db")
    notavo=(); floor=()
    for _ in $(seq "$RUNS"); do
        floor+=("$(time_to_window "${floor_args[@]}")")
        notavo+=("$(time_to_window "$PROGRAM")")
    done
    f=$(printf '%s\n' "${floor[@]}" | median)
    n=$(printf '%s\n' "${notavo[@]}" | median)
    echo "start-up with $tasks tasks: Notavo ${n} ms, minimal Qt window ${f} ms, ratio $(awk "BEGIN { printf \"%.2f\", $n / $f }")"
done
