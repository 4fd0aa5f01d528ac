#!/usr/bin/env bash
# Snapshots of the tasks: --backups lists them, --restore puts one back with
# no Notavo running and through the running one, and refuses a file that is
# no task database with nothing changed.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8
BACKUPS="$USER_DIR/backups"

# The fields after the name of each listed snapshot, and the name of the
# newest one of a reason.
listed() { "$NOTAVO" --backups | cut -f3-; }
newest() { "$NOTAVO" --backups | cut -f1 | grep -E "_$1(_[0-9]+)?\.db$" | tail -n 1; }

[[ -z "$("$NOTAVO" --backups 2>"$WORK/err")" && ! -s "$WORK/err" ]] || fail "--backups before any start: $(cat "$WORK/err")"

# The shipped file is upgraded by the first add, after a snapshot of it.
"$NOTAVO" --add "Buy milk" || fail "--add without Notavo failed"
[[ "$(listed)" == $'upgrade\t0 to do\t0 done' ]] || fail "after the upgrade: $("$NOTAVO" --backups)"
upgrade=$(newest upgrade)
[[ "$upgrade" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{6}_upgrade\.db$ ]] || fail "snapshot name $upgrade"
[[ "$("$NOTAVO" --backups | cut -f2)" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] \
    || fail "listed time: $("$NOTAVO" --backups)"
[[ "$(stat -c %a "$BACKUPS")" == 700 && "$(stat -c %a "$BACKUPS/$upgrade")" == 600 ]] \
    || fail "modes $(stat -c %a "$BACKUPS" "$BACKUPS/$upgrade")"

# The first start of the day takes the day's snapshot.
sql "INSERT INTO liste (item, status) VALUES ('Old done', 2)"
start_notavo
daily=$(newest daily)
[[ -n "$daily" ]] || fail "no daily snapshot: $("$NOTAVO" --backups)"
# (The upgrade snapshot of the same second lists after it.)
[[ "$(listed | grep '^daily')" == $'daily\t1 to do\t1 done' ]] || fail "daily listed: $("$NOTAVO" --backups)"

"$NOTAVO" --add "Pay rent" || fail "forwarded --add failed"
[[ "$("$NOTAVO" --list)" == $'-\t-\tBuy milk\n-\t-\tPay rent' ]] || fail "before the restore: $("$NOTAVO" --list)"

# Refused, with nothing changed: a text file, an SQLite file without liste,
# one whose liste is a view of the seven columns, and a name that is neither
# a snapshot nor a file.
printf 'Buy milk\nPay rent\n' >"$WORK/tasks.txt"
sqlite3 "$WORK/other.db" "CREATE TABLE notes (id INTEGER, text TEXT)"
sqlite3 "$WORK/view.db" "CREATE TABLE t (id INTEGER PRIMARY KEY, id_source INTEGER, item TEXT,
    note TEXT, date_creation DATETIME, date_modification DATETIME, status INTEGER);
    CREATE VIEW liste AS SELECT * FROM t"
before=$(md5sum <"$DATABASE")
snapshots=$(ls "$BACKUPS")
for file in "$WORK/tasks.txt" "$WORK/other.db" "$WORK/view.db" "$WORK/missing.db"; do
    code=0
    "$NOTAVO" --restore "$file" 2>"$WORK/err" || code=$?
    [[ $code == 1 && "$(cat "$WORK/err")" == "notavo: $file is not a Notavo database: "* ]] \
        || fail "restore of $file: $code $(cat "$WORK/err")"
done
code=0
"$NOTAVO" --restore nosuch 2>"$WORK/err" || code=$?
[[ $code == 1 && "$(cat "$WORK/err")" == 'notavo: No snapshot is named "nosuch": notavo --backups lists them.' ]] \
    || fail "restore of an unknown name: $code $(cat "$WORK/err")"
[[ "$(md5sum <"$DATABASE")" == "$before" && "$(ls "$BACKUPS")" == "$snapshots" ]] \
    || fail "a refused restore changed something"

# Restored through the running Notavo, which keeps the current tasks in a
# snapshot first and then works on the restored ones.
"$NOTAVO" --restore "$daily" || fail "--restore through Notavo failed"
[[ "$("$NOTAVO" --list)" == $'-\t-\tBuy milk' ]] || fail "after the restore: $("$NOTAVO" --list)"
[[ "$(sql "SELECT group_concat(item || ':' || status, ',') FROM liste")" == "Buy milk:1,Old done:2" ]] \
    || fail "restored rows: $(sql "SELECT item, status FROM liste")"
[[ "$(listed | tail -n 1)" == $'restore\t2 to do\t1 done' ]] || fail "restore snapshot: $("$NOTAVO" --backups)"
grep -qF "Base de données restaurée depuis $BACKUPS/$daily" "$JOURNAL" || fail "restore not journalled"
"$NOTAVO" --add "Call mum" || fail "--add after the restore failed"
[[ "$("$NOTAVO" --list)" == $'-\t-\tBuy milk\n-\t-\tCall mum' ]] || fail "add after the restore: $("$NOTAVO" --list)"

# With no Notavo running the restore is done by the command itself.
stop_notavo || fail "Notavo did not end cleanly"
"$NOTAVO" --restore "$BACKUPS/$(newest restore)" || fail "--restore without Notavo failed"
[[ "$("$NOTAVO" --list)" == $'-\t-\tBuy milk\n-\t-\tPay rent' ]] || fail "restore without Notavo: $("$NOTAVO" --list)"
[[ "$(listed | tail -n 1)" == $'restore\t2 to do\t1 done' ]] || fail "second restore snapshot: $("$NOTAVO" --backups)"
[[ -z "$(xdotool search --name '^Notavo$' 2>/dev/null)" ]] || fail "--restore opened a window"

# A file whose liste an older version left a view: the commands that fail on
# it take no snapshot, and a restore puts it right, keeping it as it was.
good=$(newest restore)
cp "$WORK/view.db" "$DATABASE"
snapshots=$(ls "$BACKUPS")
for _ in 1 2 3; do
    ! "$NOTAVO" --add "Lost" 2>/dev/null || fail "--add into a view succeeded"
done
[[ "$(ls "$BACKUPS")" == "$snapshots" ]] || fail "failed commands took snapshots: $(ls "$BACKUPS")"
"$NOTAVO" --restore "$good" || fail "--restore over a file that does not open failed"
[[ "$("$NOTAVO" --list)" == $'-\t-\tBuy milk\n-\t-\tCall mum' ]] || fail "restore over a view: $("$NOTAVO" --list)"
[[ "$(sqlite3 "$BACKUPS/$(newest restore)" "SELECT type FROM sqlite_master WHERE name = 'liste'")" == view ]] \
    || fail "the file that did not open was not kept"
echo "e2e backups: 1 passed, 0 failed"
