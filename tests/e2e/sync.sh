#!/usr/bin/env bash
# notavo --sync-setup and --sync-off against Radicale on loopback, with
# gnome-keyring as the Secret Service in a private D-Bus session: the lists
# printed, a list chosen by name or the only one taken, an unknown list, a
# wrong password and a missing Secret Service leaving nothing stored, the
# password read from a terminal without echo, and the account forgotten with
# the tasks kept.
[[ -n "${NOTAVO_SECRET_SESSION:-}" ]] ||
    exec bash "$(dirname "$0")/../support/with-secret-service.sh" bash "$0" "$@"
source "$(dirname "$0")/lib.sh"
export LANG=en_US.UTF-8
SUPPORT="$E2E_DIR/../support"

# Starts SCRIPT (a server of tests/support) as NAME in the background:
#     start_server NAME SCRIPT [options...]
# Its standard input stays open on a descriptor of this script until the
# script ends. Several start side by side; server_ready NAME waits for one.
start_server() {
    local name=$1 script=$2
    shift 2
    mkdir -p "$WORK/$name"
    mkfifo "$WORK/$name.in"
    /usr/bin/python3 "$SUPPORT/$script" "$WORK/$name" "$@" <"$WORK/$name.in" \
        >"$WORK/$name.out" 2>"$WORK/$name.err" &
    exec {fd}>"$WORK/$name.in"
}
server_ready() {
    started() { grep -q '^ready ' "$WORK/$1.out"; }
    wait_until 60 started "$1" || fail "the CalDAV server $1 did not start: $(cat "$WORK/$1.out" "$WORK/$1.err")"
}
start_server many caldav_server.py
start_server single caldav_server.py --list Tasks:VTODO --list Meetings:VEVENT
start_server killed caldav_server.py --list Tasks:VTODO
server_ready many
read -r _ ROOT USERNAME PASSWORD <"$WORK/many.out"
server_ready single
read -r _ SINGLE_ROOT SINGLE_USER SINGLE_PASSWORD <"$WORK/single.out"

CONFIG="$USER_DIR/config.ini"
stored_password() { secret-tool lookup url "$1" user "$2" 2>/dev/null || true; }
# Runs --sync-setup with the password on standard input; CODE, OUT and ERR
# hold what came of it.
setup() {
    local password=$1
    shift
    CODE=0
    printf '%s\n' "$password" | "$NOTAVO" --sync-setup "$@" >"$WORK/out" 2>"$WORK/err" || CODE=$?
    OUT=$(cat "$WORK/out")
    ERR=$(cat "$WORK/err")
}
nothing_stored() {
    ! grep -qi '^sync' "$CONFIG" 2>/dev/null || fail "$1: config.ini holds $(cat "$CONFIG")"
    [[ -z "$(stored_password "$ROOT" "$USERNAME")" ]] || fail "$1: a password was stored"
}

"$NOTAVO" --add "Stays on this computer" || fail "--add failed"
printf '[Configuration]\r\nsortby=due\r\n' >"$CONFIG"

# Without a list name: every list that takes tasks, one a line; no choice made.
setup "$PASSWORD" "$ROOT" "$USERNAME"
[[ $CODE == 1 && "$(sort <<<"$OUT")" == $'Groceries\nTasks' ]] || fail "lists: $CODE [$OUT] [$ERR]"
[[ "$ERR" == "notavo: Several task lists: give the name of one after the user name." ]] || fail "lists: $ERR"
nothing_stored "without a list name"

setup "$PASSWORD" "$ROOT" "$USERNAME" "Meetings"
[[ $CODE == 1 && "$ERR" == 'notavo: No task list is named "Meetings".' ]] || fail "unknown list: $CODE [$ERR]"
nothing_stored "an unknown list"

setup "wrong $PASSWORD" "$ROOT" "$USERNAME" "Tasks"
[[ $CODE == 1 && "$ERR" == "notavo: The server refused the user name or the password." ]] \
    || fail "wrong password: $CODE [$OUT] [$ERR]"
nothing_stored "a wrong password"

setup "$PASSWORD" "http://192.0.2.1/dav/" "$USERNAME" "Tasks"
[[ $CODE == 1 && "$ERR" == *"give an https address"* ]] || fail "plain http elsewhere: $CODE [$ERR]"
nothing_stored "plain http to another computer"

# Lists on another https server: named, nothing asked there; accepted, the
# search goes on there (where the system's authorities do not know the test
# server), and still nothing is kept.
start_server elsewhere elsewhere_server.py
server_ready elsewhere
read -r _ GIVEN _ OTHER <"$WORK/elsewhere.out"
OTHER=${OTHER%/}
setup "$PASSWORD" "${GIVEN}home-on-tls/" "$USERNAME"
[[ $CODE == 1 && "$ERR" == "notavo: The task lists are on another server, $OTHER, not on ${GIVEN}home-on-tls/."*"--accept-server $OTHER" ]] \
    || fail "another server: $CODE [$OUT] [$ERR]"
! grep -qs '^tls ' "$WORK/elsewhere/requests" || fail "another server was asked: $(cat "$WORK/elsewhere/requests")"
setup "$PASSWORD" "${GIVEN}home-on-tls/" "$USERNAME" --accept-server "$OTHER"
[[ $CODE == 1 && "$ERR" == "notavo: Cannot reach $OTHER/cal/: "* ]] || fail "accepted server: $CODE [$OUT] [$ERR]"
nothing_stored "another server"

# No session bus, no Secret Service: the server was asked, nothing is kept.
CODE=0
printf '%s\n' "$PASSWORD" | DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" \
    "$NOTAVO" --sync-setup "$ROOT" "$USERNAME" Tasks >"$WORK/out" 2>"$WORK/err" || CODE=$?
[[ $CODE == 1 && "$(cat "$WORK/err")" == "notavo: No Secret Service"* ]] \
    || fail "no Secret Service: $CODE $(cat "$WORK/out" "$WORK/err")"
nothing_stored "no Secret Service"

# The messages follow the language of config.ini.
printf '[Configuration]\r\nLangue=fr\r\nsortby=due\r\n' >"$CONFIG"
setup "wrong" "$ROOT" "$USERNAME" "Tasks"
[[ "$ERR" == "notavo: Le serveur a refusé le nom d'utilisateur ou le mot de passe." ]] || fail "French: $ERR"
printf '[Configuration]\r\nsortby=due\r\n' >"$CONFIG"

# The list named: the account in config.ini, the password in the keyring only.
setup "$PASSWORD" "$ROOT" "$USERNAME" "Groceries"
[[ $CODE == 0 && "$OUT" == 'Sync is set up with the task list "Groceries".' ]] || fail "set-up: $CODE [$OUT] [$ERR]"
grep -qx "syncurl=$ROOT"$'\r' "$CONFIG" && grep -qx "syncuser=$USERNAME"$'\r' "$CONFIG" &&
    grep -qx "synclist=${ROOT}$USERNAME/groceries/"$'\r' "$CONFIG" && grep -qx $'synclistname=Groceries\r' "$CONFIG" &&
    grep -qx $'syncinterval=5\r' "$CONFIG" &&
    grep -qx $'sortby=due\r' "$CONFIG" || fail "config.ini after set-up: $(cat "$CONFIG")"
[[ "$(stored_password "$ROOT" "$USERNAME")" == "$PASSWORD" ]] || fail "the keyring does not hold the password"
grep -rqF -- "$PASSWORD" "$APPDATA" && fail "the password is in a file of Notavo"

# A terminal: the prompt, no echo of what is typed; a collection address
# given directly is the only list and is taken.
/usr/bin/python3 - "$NOTAVO" "${SINGLE_ROOT}$SINGLE_USER/tasks/" "$SINGLE_USER" "$SINGLE_PASSWORD" \
    >"$WORK/terminal" <<'PYTHON' || fail "terminal set-up: $(cat "$WORK/terminal")"
import os, pty, signal, sys
program, url, user, password = sys.argv[1:]
signal.alarm(60)
pid, terminal = pty.fork()
if pid == 0:
    os.execv(program, [program, "--sync-setup", url, user])
seen = b""
while b"Password for" not in seen:
    seen += os.read(terminal, 1024)
os.write(terminal, password.encode() + b"\n")
while True:
    try:
        piece = os.read(terminal, 1024)
    except OSError:
        break
    if not piece:
        break
    seen += piece
_, status = os.waitpid(pid, 0)
sys.stdout.write(seen.decode())
sys.exit(0 if os.waitstatus_to_exitcode(status) == 0 and password.encode() not in seen else 1)
PYTHON
grep -q "Password for $SINGLE_USER@127.0.0.1: " "$WORK/terminal" &&
    grep -q 'Sync is set up with the task list "Tasks".' "$WORK/terminal" || fail "terminal: $(cat "$WORK/terminal")"
[[ "$(stored_password "${SINGLE_ROOT}$SINGLE_USER/tasks/" "$SINGLE_USER")" == "$SINGLE_PASSWORD" ]] \
    || fail "the terminal's password was not stored"
[[ -z "$(stored_password "$ROOT" "$USERNAME")" ]] || fail "the replaced account's password stayed"
grep -qx "synclist=${SINGLE_ROOT}$SINGLE_USER/tasks/"$'\r' "$CONFIG" || fail "config.ini: $(cat "$CONFIG")"

# Off: the keys and the password gone, the other settings and the tasks kept.
out=$("$NOTAVO" --sync-off) || fail "--sync-off failed"
[[ "$out" == "Sync is off; the tasks stay on this computer." ]] || fail "--sync-off said: $out"
[[ "$(cat "$CONFIG")" == $'[Configuration]\r\nsortby=due\r' ]] || fail "config.ini after --sync-off: $(cat "$CONFIG")"
[[ -z "$(stored_password "${SINGLE_ROOT}$SINGLE_USER/tasks/" "$SINGLE_USER")" ]] || fail "the password stayed"
"$NOTAVO" --list | grep -q "Stays on this computer" || fail "the tasks did not stay: $("$NOTAVO" --list)"
"$NOTAVO" --sync-off >/dev/null || fail "a second --sync-off failed"

# --sync: refused without an account; then one round sends the tasks, and a
# round with nothing changed moves nothing.
CODE=0
"$NOTAVO" --sync >"$WORK/out" 2>"$WORK/err" || CODE=$?
[[ $CODE == 1 ]] && grep -q "Sync is not set up" "$WORK/err" || fail "--sync without an account: $CODE $(cat "$WORK/err")"
setup "$SINGLE_PASSWORD" "${SINGLE_ROOT}$SINGLE_USER/tasks/" "$SINGLE_USER"
[[ $CODE == 0 ]] || fail "set-up before --sync: $ERR"
out=$("$NOTAVO" --sync) || fail "--sync failed: $out"
[[ "$out" =~ ^Sync:\ 0\ received,\ [1-9][0-9]*\ sent,\ 0\ conflicts\.$ ]] || fail "--sync said: $out"
out=$("$NOTAVO" --sync) || fail "a second --sync failed: $out"
[[ "$out" == "Sync: 0 received, 0 sent, 0 conflicts." ]] || fail "a second --sync said: $out"
echo "sync set-up: ok"

# With Notavo running: it syncs by itself, a task added in its panel reaches
# the server within seconds, and --sync is carried out by the running Notavo,
# which takes the phone's change into its lists.
start_xvfb
start_notavo
LIST="${SINGLE_ROOT}$SINGLE_USER/tasks/"
phone() { /usr/bin/python3 "$SUPPORT/caldav_phone.py" "$LIST" "$SINGLE_USER" "$SINGLE_PASSWORD" "$@"; }
"$NOTAVO" --add "Added while running" || fail "--add to the running Notavo failed"
on_server() { phone list | grep -qF "$1"; }
wait_until 30 on_server $'\tAdded while running\tNEEDS-ACTION' || fail "the added task never reached the server: $(phone list)"
uid=$(phone list | grep -F "Stays on this computer" | cut -f1)
phone set "$uid" SUMMARY "Changed on the phone"
out=$("$NOTAVO" --sync) || fail "--sync with Notavo running failed: $out"
[[ "$out" == "Sync: 1 received, 0 sent, 0 conflicts." ]] || fail "--sync with Notavo running said: $out"
journal_says "Sync: 1 received, 0 sent, 0 conflicts." || fail "the running Notavo did not journal its round"
"$NOTAVO" --list | grep -q "Changed on the phone" || fail "the phone's change is not here: $("$NOTAVO" --list)"

# The password changed on the server: --sync says why, and the running
# Notavo journals the refusal once.
printf '%s:%s\n' "$SINGLE_USER" "changed elsewhere" >"$WORK/single/users"
for attempt in 1 2; do
    CODE=0
    "$NOTAVO" --sync >"$WORK/out" 2>"$WORK/err" || CODE=$?
    [[ $CODE == 1 && "$(cat "$WORK/err")" == "notavo: The server refused the user name or the password." ]] ||
        fail "--sync with a wrong password ($attempt): $CODE [$(cat "$WORK/out" "$WORK/err")]"
done
[[ $(grep -c "Sync failed: The server refused" "$JOURNAL") == 1 ]] || fail "the refusal was not journalled once: $(cat "$JOURNAL")"
stop_notavo || fail "Notavo did not end cleanly"
echo "sync with Notavo running: ok"

# SIGKILL in the middle of a round, then a round to the end: every task is
# on the server once, none is doubled or lost here, and nothing is left to do.
server_ready killed
read -r _ KILLED_ROOT KILLED_USER KILLED_PASSWORD <"$WORK/killed.out"
sql "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)
     INSERT INTO liste (id_source, item, note, date_creation, date_modification, status, priority, pos)
     SELECT 0, 'Bulk task ' || i, '', 46000, 46000, 1, 0, 1000 + i FROM n"
setup "$KILLED_PASSWORD" "${KILLED_ROOT}$KILLED_USER/tasks/" "$KILLED_USER"
[[ $CODE == 0 ]] || fail "set-up of the killed list: $ERR"
ITEMS="$WORK/killed/collections/collection-root/$KILLED_USER/tasks"
items_on_server() { find "$ITEMS" -maxdepth 1 -name '*.ics' 2>/dev/null | wc -l; }
some_sent() { (( $(items_on_server) >= 60 )); }
local_count=$(sql "SELECT count(*) FROM liste")
"$NOTAVO" --sync >"$WORK/killed-round.out" 2>&1 &
round=$!
wait_until 120 some_sent || fail "the round sent nothing: $(cat "$WORK/killed-round.out")"
kill -KILL "$round" 2>/dev/null || fail "the round ended before it could be killed"
wait "$round" 2>/dev/null || true
(( $(items_on_server) < local_count )) || fail "the round had sent everything before the kill"
out=$("$NOTAVO" --sync) || fail "the round after the kill failed: $out"
[[ "$(sql "SELECT count(*) FROM liste")" == "$local_count" ]] || fail "tasks doubled or lost here: $(sql "SELECT count(*) FROM liste") of $local_count"
[[ "$(items_on_server)" == "$local_count" ]] || fail "items on the server: $(items_on_server) of $local_count"
uids=$(/usr/bin/python3 "$SUPPORT/caldav_phone.py" "${KILLED_ROOT}$KILLED_USER/tasks/" "$KILLED_USER" "$KILLED_PASSWORD" list | cut -f1 | sort -u | wc -l)
[[ "$uids" == "$local_count" ]] || fail "distinct UIDs on the server: $uids of $local_count"
out=$("$NOTAVO" --sync) || fail "a last round failed: $out"
[[ "$out" == "Sync: 0 received, 0 sent, 0 conflicts." ]] || fail "after the kill, a round still had work: $out"
echo "sync killed in a round: ok"
