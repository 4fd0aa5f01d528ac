#!/usr/bin/env bash
# Start-up and memory of Notavo against two floors started the same way under
# the same Xvfb: a minimal Qt window, and the fair floor, a list window that
# reads the same rows with the raw SQLite API and shows their texts in a list
# view (bench_list_window). Time: from launch until a window named "Notavo" is
# on the screen, median of several runs. Memory: the resident set 4 s after
# launch, median of a few runs, and the bytes each task adds. Every figure is
# printed with its aim and "met" or "missed".
set -euo pipefail
BUILD=${1:-build}
RUNS=${RUNS:-9}
MEMORY_RUNS=${MEMORY_RUNS:-3}
PROGRAM="$BUILD/program/Notavo"
MINIMAL="$BUILD/bench/startup/bench_minimal_window"
LIST="$BUILD/bench/startup/bench_list_window"
WORK=$(mktemp -d)
trap 'kill $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -noreset -nolisten tcp 3>"$WORK/display" 2>/dev/null &
XVFB=$!
for _ in $(seq 100); do [[ -s "$WORK/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' <"$WORK/display")"
# Every program runs with folders of its own, so the user's settings, caches
# and desktop (theme, style, session bus) never weigh on the figures.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
export XDG_CACHE_HOME="$WORK/cache" XDG_RUNTIME_DIR="$WORK/runtime" LANG=en_US.UTF-8
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus"
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR WAYLAND_DISPLAY \
    XDG_CURRENT_DESKTOP DESKTOP_SESSION
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

window_shown() { xdotool search --onlyvisible --name '^Notavo$' >/dev/null 2>&1; }

stop() {
    kill -TERM "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    while window_shown; do sleep 0.01; done
}

# Milliseconds from launch until a visible window named Notavo exists.
time_to_window() {
    local start pid
    start=$(now_ms)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until window_shown; do sleep 0.005; done
    echo $(( $(now_ms) - start ))
    stop "$pid"
}

# Resident kilobytes 4 s after launch, once the window shows.
memory_after_start() {
    local start pid left
    start=$(now_ms)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until window_shown; do sleep 0.01; done
    left=$(( 4000 - ($(now_ms) - start) ))
    (( left > 0 )) && sleep "$(awk "BEGIN { print $left / 1000 }")"
    awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"
    stop "$pid"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# Runs a measure `count` times on Notavo and on each floor given, in turns;
# prints the medians, Notavo's first.
side_by_side() {
    local measure=$1 count=$2 args=$3; shift 3
    local -a programs=("$PROGRAM" "$@")
    local -A values=()
    for _ in $(seq "$count"); do
        for program in "${programs[@]}"; do
            if [[ "$program" == "$PROGRAM" ]]; then
                values[$program]+="$($measure "$program") "
            else
                values[$program]+="$($measure "$program" $args) "
            fi
        done
    done
    for program in "${programs[@]}"; do
        printf '%s\n' ${values[$program]} | median
    done | tr '\n' ' '
    echo
}

verdict() { awk "BEGIN { print ($1) ? \"met\" : \"missed\" }"; }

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
    FLOOR_ARGS=""
    (( $1 > 0 )) && FLOOR_ARGS="$APPDATA/Notavo/data/liste.db"
    return 0
}

declare -A aim_mb=([0]=8 [10000]=8 [100000]=25)
declare -A notavo_kb floor_kb
for tasks in 0 10000 100000; do
    prepare "$tasks"
    if (( tasks <= 10000 )); then
        read -r n l m < <(side_by_side time_to_window "$RUNS" "$FLOOR_ARGS" "$LIST" "$MINIMAL")
        ratio=$(awk "BEGIN { printf \"%.2f\", $n / $l }")
        echo "start-up with $tasks tasks: Notavo ${n} ms, minimal Qt window ${m} ms" \
             "(ratio $(awk "BEGIN { printf \"%.2f\", $n / $m }")), list window ${l} ms," \
             "ratio $ratio (aim 1.25) $(verdict "$ratio <= 1.25")"
    fi
    read -r n l < <(side_by_side memory_after_start "$MEMORY_RUNS" "$FLOOR_ARGS" "$LIST")
    notavo_kb[$tasks]=$n floor_kb[$tasks]=$l
    above=$(awk "BEGIN { printf \"%.1f\", ($n - $l) / 1024 }")
    echo "memory with $tasks tasks: Notavo $(awk "BEGIN { printf \"%.1f\", $n / 1024 }") MB," \
         "list window $(awk "BEGIN { printf \"%.1f\", $l / 1024 }") MB, + $above MB" \
         "(aim + ${aim_mb[$tasks]} MB) $(verdict "$above <= ${aim_mb[$tasks]}")"
done
# What one task adds to each program's memory, between 0 and 100 000 tasks.
n=$(( (notavo_kb[100000] - notavo_kb[0]) * 1024 / 100000 ))
l=$(( (floor_kb[100000] - floor_kb[0]) * 1024 / 100000 ))
echo "memory per task at 100000 tasks: Notavo $n bytes, list window $l bytes," \
     "+ $(( n - l )) bytes (aim + 250 bytes) $(verdict "$n - $l <= 250")"
