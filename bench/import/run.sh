#!/usr/bin/env bash
# "notavo --import" of a CSV file of 200,000 tasks, then of 1,000,000, into an
# empty per-user folder with no Notavo running, beside the floor of the
# sqlite3 shell reading the same file and inserting its rows into a table of
# liste's columns, in one transaction: the time and peak memory of each and
# the ratio of the times: the time taken, and the processor time (user and
# system), which other work on a shared machine changes less. Aims: at most
# 5 times the floor's time, and at most 150 MB for the 200,000 tasks.
set -euo pipefail
PROGRAM_DIR=${1:-build}/program
PROGRAM_DIR=$(cd "$PROGRAM_DIR" && pwd)
NOTAVO="$PROGRAM_DIR/Notavo"
SOURCE_DIR=$(cd "$(dirname "$0")/../.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK/home"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"

# The seconds taken, the processor seconds and the peak resident megabytes
# of a command: "S CPU MB".
measure() {
    python3 - "$@" <<'PY'
import resource, subprocess, sys, time
start = time.monotonic()
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
elapsed = time.monotonic() - start
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{elapsed:.3f} {usage.ru_utime + usage.ru_stime:.3f} {usage.ru_maxrss / 1024:.1f}")
PY
}

# A CSV file of n tasks: every one a text and a position, some a note, a
# priority, a due day or done.
tasks_csv() {
    python3 - "$1" <<'PY'
import sys
rows = ["text,note,status,priority,due,created,modified,position"]
for i in range(1, int(sys.argv[1]) + 1):
    rows.append(",".join([f"Task number {i}", "a note" if i % 10 == 0 else "",
                          "done" if i % 4 == 0 else "todo", "do" if i % 5 == 0 else "",
                          "2026-05-01" if i % 3 == 0 else "", "", "", str(i)]))
sys.stdout.write("\r\n".join(rows) + "\r\n")
PY
}

# The floor: the sqlite3 shell reads the file and inserts the rows into a
# table of liste's columns (its stamps days since 1899-12-30, as Notavo's).
floor_sql() {
    cat "$SOURCE_DIR/resources/data/liste.sql"
    cat <<SQL
ALTER TABLE liste ADD COLUMN priority INTEGER DEFAULT 0;
ALTER TABLE liste ADD COLUMN due_date DATETIME;
ALTER TABLE liste ADD COLUMN pos INTEGER;
CREATE TEMP TABLE read (text, note, status, priority, due, created, modified, position);
BEGIN;
.import --csv --skip 1 $1 read
INSERT INTO liste (item, note, status, priority, due_date, date_creation, date_modification, pos)
SELECT text, note, CASE status WHEN 'done' THEN 2 ELSE 1 END,
       CASE priority WHEN 'do' THEN 1 WHEN 'plan' THEN 2 WHEN 'delegate' THEN 3
                     WHEN 'eliminate' THEN 4 ELSE 0 END,
       julianday(nullif(due, '')) - 2415018.5,
       coalesce(julianday(nullif(created, '')), julianday('now', 'localtime')) - 2415018.5,
       coalesce(julianday(nullif(modified, '')), julianday('now', 'localtime')) - 2415018.5,
       position
FROM read;
COMMIT;
SQL
}

for count in 200000 1000000; do
    file="$WORK/tasks-$count.csv"
    tasks_csv "$count" >"$file"
    floor_sql "$file" >"$WORK/floor.sql"
    read -r floor floor_cpu floor_mb < <(measure sqlite3 -bail "$WORK/floor-$count.db" ".read $WORK/floor.sql")
    read -r import import_cpu import_mb < <(APPDATA="$WORK/appdata-$count" measure "$NOTAVO" --import "$file")
    rows=$(sqlite3 "$WORK/appdata-$count/Notavo/data/liste.db" "SELECT count(*) FROM liste")
    [[ $rows == "$count" ]] || { echo "only $rows of $count tasks in the file" >&2; exit 1; }
    awk -v n="$count" -v i="$import" -v ic="$import_cpu" -v im="$import_mb" -v f="$floor" \
        -v fc="$floor_cpu" -v fm="$floor_mb" -v size="$(stat -c %s "$file")" 'BEGIN {
        printf "notavo --import, %d tasks (%.1f MB of CSV): %.2f s (processor %.2f s), peak %.0f MB\n", n, size / 1e6, i, ic, im
        printf "floor, sqlite3 .import and INSERT: %.2f s (processor %.2f s), peak %.0f MB\n", f, fc, fm
        printf "ratio import / floor, %d tasks: time %.2f, processor time %.2f (aim at most 5) %s\n", n, i / f, ic / fc, i / f <= 5 ? "met" : "missed"
        if (n == 200000)
            printf "peak memory of the import, %d tasks: %.0f MB (aim at most 150) %s\n", n, im, im <= 150 ? "met" : "missed" }'
    rm -rf "$WORK/appdata-$count" "$WORK/floor-$count.db" "$file"
done
