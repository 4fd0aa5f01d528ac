#!/usr/bin/env bash
# --export and --import: the three formats written from a database and read
# into another one, a damaged file refused with nothing added, and an import
# forwarded to the running Notavo, whose panel lists the new task at once.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8

# Every value of every task, in id order.
rows() {
    sqlite3 -cmd ".timeout 5000" "$1" "SELECT item, note, status, priority,
        date(due_date), strftime('%Y-%m-%d', date_creation), pos FROM liste ORDER BY id"
}

# Before any start the export is an empty file with its header.
"$NOTAVO" --export "$WORK/none.csv" || fail "--export before any start failed"
[[ "$(cat "$WORK/none.csv")" == $'text,note,status,priority,due,created,modified,position\r' ]] \
    || fail "empty export: $(cat "$WORK/none.csv")"

"$NOTAVO" --add "Buy milk" || fail "--add failed"
sql "INSERT INTO liste (item, note, status, priority, due_date, pos, date_creation, date_modification)
     VALUES ('Réunion à Zürich', 'first line
second, \"quoted\"', 1, 2, julianday('2030-04-30'), 2, julianday('2026-01-02 09:15:30'),
            julianday('2026-01-03 10:00:00')),
            ('Old done', '', 2, 4, NULL, 3, julianday('2025-12-31 08:00:00'),
            julianday('2026-01-01 12:00:00'))"

for format in ics csv txt; do
    "$NOTAVO" --export "$WORK/tasks.$format" || fail "--export .$format failed"
    [[ "$("$NOTAVO" --export - --format $format)" == "$(cat "$WORK/tasks.$format")" ]] \
        || fail "--export - --format $format differs from the file"
done
grep -q "^BEGIN:VTODO" "$WORK/tasks.ics" && grep -q "^DUE;VALUE=DATE:20300430" "$WORK/tasks.ics" \
    || fail "iCalendar export: $(cat "$WORK/tasks.ics")"
grep -q "^x 2026-01-01 2025-12-31 Old done pri:D$" "$WORK/tasks.txt" || fail "todo.txt export: $(cat "$WORK/tasks.txt")"

# Each file into a user of its own: every value arrives, and a second import adds nothing.
expected=$(rows "$DATABASE")
for format in ics csv txt; do
    other="$WORK/other-$format"
    out=$(APPDATA="$other" "$NOTAVO" --import "$WORK/tasks.$format") || fail "--import .$format failed"
    [[ "$out" == "3 added, 0 skipped" ]] || fail "--import .$format said: $out"
    [[ "$(rows "$other/Notavo/data/liste.db")" == "$expected" ]] \
        || fail "imported .$format: $(rows "$other/Notavo/data/liste.db")"
    out=$(APPDATA="$other" "$NOTAVO" --import "$WORK/tasks.$format") || fail "second --import .$format failed"
    [[ "$out" == "0 added, 3 skipped" ]] || fail "second --import .$format said: $out"
done

# A damaged file: refused with its line, nothing added.
printf 'text,due\nFine task,2030-01-01\nBroken task,2030-13-01\n' >"$WORK/damaged.csv"
before=$(md5sum <"$DATABASE")
code=0
"$NOTAVO" --import "$WORK/damaged.csv" 2>"$WORK/err" || code=$?
[[ $code == 1 && "$(cat "$WORK/err")" == "notavo: $WORK/damaged.csv, line 3: not a date: 2030-13-01" ]] \
    || fail "damaged import: $code $(cat "$WORK/err")"
[[ "$(md5sum <"$DATABASE")" == "$before" ]] || fail "a damaged import changed the database"

# With Notavo running, the imported task is shown and selected in "To do" at
# once: Alt+F completes it.
printf '[Configuration]\r\nsortby=manual\r\n' >"$USER_DIR/config.ini"
start_notavo
"$NOTAVO" --show || fail "--show failed"
printf '(A) 2026-02-01 Imported while running due:2031-01-01\nBuy milk\n' >"$WORK/running.txt"
out=$("$NOTAVO" --import "$WORK/running.txt") || fail "forwarded --import failed"
[[ "$out" == "1 added, 1 skipped" ]] || fail "forwarded --import said: $out"
"$NOTAVO" --list | grep -qx $'2031-01-01\tdo\tImported while running' || fail "--list: $("$NOTAVO" --list)"
xdotool key alt+f
eventually sql_is "SELECT status FROM liste WHERE item = 'Imported while running'" 2 \
    || fail "the running panel did not list the imported task"
out=$("$NOTAVO" --import "$WORK/running.txt") || fail "second forwarded --import failed"
[[ "$out" == "0 added, 2 skipped" ]] || fail "second forwarded --import said: $out"
stop_notavo || fail "Notavo did not end cleanly"
