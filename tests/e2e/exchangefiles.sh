#!/usr/bin/env bash
# The files that --import reads and --export writes: regular files only (or
# standard input and output as "-"), an import of bounded size read by the
# command itself, so that a running Notavo never waits on a FIFO; an export
# that replaces a file whole, follows no link planted in a shared folder and
# reports a failed write; CSV cells that a spreadsheet would run guarded.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8

# Runs Notavo for at most 10 s: its exit code in CODE, what it said in
# $WORK/out and $WORK/err.
run() {
    CODE=0
    timeout 10 "$NOTAVO" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null || CODE=$?
}
# The last run failed with this message.
refused() {
    [[ $CODE == 1 && "$(cat "$WORK/err")" == "notavo: $1" ]] \
        || fail "expected \"$1\", got exit $CODE: $(cat "$WORK/err")"
}

"$NOTAVO" --add 'Buy milk' || fail "--add failed"
formula='=HYPERLINK("http://example.invalid/?x","click")'
sql "INSERT INTO liste (item, note, status, priority, pos, date_creation, date_modification)
     VALUES ('$formula', '@SUM(A1)', 1, 0, 2, julianday('2026-01-02 09:15:30'),
             julianday('2026-01-02 09:15:30')),
            ('''-starts with a quote', '', 1, 0, 3, julianday('2026-01-02 09:15:31'),
             julianday('2026-01-02 09:15:31'))"

# CSV: a cell that starts as a formula is written behind a quote, and an
# import takes the quote off again.
run --export "$WORK/tasks.csv"
[[ $CODE == 0 ]] || fail "--export .csv: $(cat "$WORK/err")"
grep -qF "\"'=HYPERLINK(\"\"http://example.invalid/?x\"\",\"\"click\"\")\",'@SUM(A1)," "$WORK/tasks.csv" \
    || fail "formula not guarded: $(cat "$WORK/tasks.csv")"
grep -qF "''-starts with a quote," "$WORK/tasks.csv" || fail "quote not guarded: $(cat "$WORK/tasks.csv")"
APPDATA="$WORK/other" "$NOTAVO" --import "$WORK/tasks.csv" >/dev/null || fail "--import of the export failed"
[[ "$(sqlite3 "$WORK/other/Notavo/data/liste.db" "SELECT item || '|' || note FROM liste ORDER BY pos")" \
    == "Buy milk|"$'\n'"$formula|@SUM(A1)"$'\n'"'-starts with a quote|" ]] \
    || fail "imported back: $(sqlite3 "$WORK/other/Notavo/data/liste.db" "SELECT item, note FROM liste")"

# An export replaces regular files only.
mkfifo "$WORK/pipe.csv"
run --export "$WORK/pipe.csv"
refused "$WORK/pipe.csv: a FIFO, not a regular file"
[[ -p "$WORK/pipe.csv" ]] || fail "the FIFO was replaced"
mkdir "$WORK/folder.csv"
run --export "$WORK/folder.csv"
refused "$WORK/folder.csv: a folder, not a regular file"
if [[ $(id -u) == 0 ]]; then
    mknod "$WORK/full" c 1 7
    run --export "$WORK/full" --format csv
    refused "$WORK/full: a device, not a regular file"
    [[ -c "$WORK/full" ]] || fail "the device node was replaced"
fi

# A link in a folder that everyone may write to is not followed; one in the
# user's own folder is, and stays a link.
mkdir -m 1777 "$WORK/shared"
echo "not yours" >"$WORK/target.csv"
ln -s "$WORK/target.csv" "$WORK/shared/planted.csv"
run --export "$WORK/shared/planted.csv"
refused "$WORK/shared/planted.csv: a link in a folder that everyone may write to, not followed"
[[ "$(cat "$WORK/target.csv")" == "not yours" && -L "$WORK/shared/planted.csv" ]] \
    || fail "the planted link was followed"
ln -s target.csv "$WORK/mine.csv"
run --export "$WORK/mine.csv"
[[ $CODE == 0 && -L "$WORK/mine.csv" ]] && cmp -s "$WORK/target.csv" "$WORK/tasks.csv" \
    || fail "export through the user's own link: $CODE $(cat "$WORK/err")"

# A failed write is reported, and the file it was to replace stays whole.
echo "old export" >"$WORK/small.csv"
for i in $(seq 40); do sql "INSERT INTO liste (item, status) VALUES ('Filler task number $i', 1)"; done
CODE=0
(trap '' XFSZ && ulimit -f 1 && exec "$NOTAVO" --export "$WORK/small.csv") 2>"$WORK/err" || CODE=$?
[[ $CODE == 1 && "$(cat "$WORK/err")" == "notavo: $WORK/small.csv: File too large" ]] \
    || fail "a failed write: exit $CODE: $(cat "$WORK/err")"
[[ "$(cat "$WORK/small.csv")" == "old export" ]] || fail "a failed write left: $(head -c 100 "$WORK/small.csv")"
[[ -z "$(find "$WORK" -maxdepth 1 -name '.small.csv.*')" ]] || fail "a failed write left its new file"
CODE=0
"$NOTAVO" --export - --format csv >/dev/full 2>"$WORK/err" || CODE=$?
[[ $CODE == 1 ]] || fail "an export to a full standard output: exit $CODE"

# An import reads a regular file of at most 64 MiB, or standard input;
# anything else is refused at once, with a running Notavo too, which goes on
# answering.
printf '[Configuration]\r\nsortby=manual\r\n' >"$USER_DIR/config.ini"
start_notavo
mkfifo "$WORK/p.csv"
run --import "$WORK/p.csv"
refused "$WORK/p.csv: a FIFO, not a regular file"
run --import /dev/zero --format csv
refused "/dev/zero: a device, not a regular file"
truncate -s $((64 * 1024 * 1024 + 1)) "$WORK/huge.csv"
run --import "$WORK/huge.csv"
refused "$WORK/huge.csv: larger than 64 MiB, the most an import reads"
run --add "Still answering"
[[ $CODE == 0 ]] || fail "the running Notavo stopped answering: $(cat "$WORK/err")"
CODE=0
printf 'text\r\nFrom standard input\r\n' | timeout 10 "$NOTAVO" --import - --format csv >"$WORK/out" 2>"$WORK/err" \
    || CODE=$?
[[ $CODE == 0 && "$(cat "$WORK/out")" == "1 added, 0 skipped" ]] \
    || fail "--import -: exit $CODE: $(cat "$WORK/out" "$WORK/err")"
eventually sql_is "SELECT count(*) FROM liste WHERE item = 'From standard input'" 1 \
    || fail "the running Notavo did not add the task from standard input"
stop_notavo || fail "Notavo did not end cleanly"
