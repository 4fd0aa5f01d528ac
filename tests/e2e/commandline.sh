#!/usr/bin/env bash
# The command line: --add and --list without a running Notavo, --toggle that
# starts it and slides the panel, --add forwarded to it, and the control
# socket closed to other users.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8

# Where the tab stands tells whether the panel is in (below it) or out.
wait_for_tab_at() {
    local tab
    for _ in $(seq 100); do
        tab=$(window_of_size 72x16) && [[ "$(window_position "$tab")" == "$1" ]] && return 0
        sleep 0.1
    done
    fail "the tab never stood at $1"
}

# A user who never started Notavo has nothing to list, and --list creates nothing.
[[ -z "$("$NOTAVO" --list 2>"$WORK/err")" && ! -s "$WORK/err" ]] || fail "--list before any start: $(cat "$WORK/err")"
[[ ! -e "$DATABASE" ]] || fail "--list created the database"

# Without a running Notavo: the task goes into the file, no window opens.
"$NOTAVO" --add "  Buy milk  " || fail "--add without Notavo failed"
[[ "$(sql "SELECT item || '|' || status FROM liste")" == "Buy milk|1" ]] || fail "direct add row"
code=0
"$NOTAVO" --add "   " 2>"$WORK/err" || code=$?
[[ $code == 1 && "$(cat "$WORK/err")" == "notavo: the task text is blank" ]] || fail "blank add: $code"
[[ -z "$(xdotool search --name '^Notavo$' 2>/dev/null)" ]] || fail "--add opened a window"

# --list in two sort orders, the database left as it was.
sql "INSERT INTO liste (item, status, priority, due_date, pos) VALUES
     ('File taxes', 1, 2, julianday('2030-04-30'), 2), ('Call mum', 1, 1, NULL, 3),
     ('Old done', 2, 1, NULL, 4)"
before=$(md5sum <"$DATABASE")
printf '[Configuration]\r\nsortby=due\r\n' >"$USER_DIR/config.ini"
[[ "$("$NOTAVO" --list)" == $'2030-04-30\tplan\tFile taxes\n-\t-\tBuy milk\n-\tdo\tCall mum' ]] \
    || fail "--list by due date: $("$NOTAVO" --list)"
printf '[Configuration]\r\nsortby=priority\r\n' >"$USER_DIR/config.ini"
[[ "$("$NOTAVO" --list)" == $'-\tdo\tCall mum\n2030-04-30\tplan\tFile taxes\n-\t-\tBuy milk' ]] \
    || fail "--list by priority: $("$NOTAVO" --list)"
[[ "$(md5sum <"$DATABASE")" == "$before" ]] || fail "--list changed the database"

# A task added without Notavo comes after every stored one in the manual order,
# done ones included.
"$NOTAVO" --add "Water plants" || fail "--add into a filled database failed"
[[ "$(sql "SELECT pos FROM liste WHERE item = 'Water plants'")" == 5 ]] \
    || fail "direct add position $(sql "SELECT pos FROM liste WHERE item = 'Water plants'")"
printf '[Configuration]\r\nsortby=manual\r\n' >"$USER_DIR/config.ini"
[[ "$("$NOTAVO" --list)" == $'-\t-\tBuy milk\n2030-04-30\tplan\tFile taxes\n-\tdo\tCall mum\n-\t-\tWater plants' ]] \
    || fail "--list in manual order: $("$NOTAVO" --list)"

# --toggle with no Notavo starts it with the panel slid in.
"$NOTAVO" --toggle >"$WORK/notavo.out" 2>&1 &
NOTAVO_PID=$!
wait_for_journal "Fenêtres créées, lancement"
wait_for_tab_at 924,550
"$NOTAVO" --toggle || fail "second --toggle failed"
wait_for_tab_at 924,0
"$NOTAVO" --hide || fail "--hide of a hidden panel failed"
"$NOTAVO" --show || fail "--show failed"
wait_for_tab_at 924,550

# Forwarded: written through, then shown selected in "To do", where Alt+F completes it.
"$NOTAVO" --add "Call the bank" || fail "forwarded --add failed"
[[ "$(sql "SELECT status FROM liste WHERE item = 'Call the bank'")" == 1 ]] || fail "forwarded add row"
xdotool key alt+f
for _ in $(seq 50); do
    [[ "$(sql "SELECT status FROM liste WHERE item = 'Call the bank'")" == 2 ]] && break
    sleep 0.1
done
[[ "$(sql "SELECT status FROM liste WHERE item = 'Call the bank'")" == 2 ]] || fail "added task not in the list"
code=0
"$NOTAVO" --add $'\t' 2>/dev/null || code=$?
[[ $code == 1 ]] || fail "blank forwarded add exit code $code"

# A start with no argument is refused and journalled, and brings the panel in
# at its shown place, as a start from the menu should.
panel=$(window_named '^Notavo$' 300x550) || fail "no 300x550 panel"
"$NOTAVO" --hide || fail "--hide before the second start failed"
eventually mapped_as ! "$panel" IsViewable || fail "the panel stayed in"
"$NOTAVO" || fail "second start exit code"
grep -qF -- "Autre instance déjà en cours (code 183) : arrêt" "$JOURNAL" || fail "refusal line"
eventually mapped_as "$panel" IsViewable || fail "a second start left the panel $(map_state "$panel")"
placed_at "$panel" 810,0 || fail "a second start showed the panel at $(screen_position "$panel")"
wait_for_tab_at 924,550

CONTROL="$XDG_RUNTIME_DIR/corvande.notavo.d"

# Holds the given number of idle connections to the socket until the file
# $WORK/release appears; $WORK/held appears once they are open.
hold_connections() {
    rm -f "$WORK/release" "$WORK/held"
    /usr/bin/python3 -c '
import os, socket, sys, time
held = []
for _ in range(int(sys.argv[2])):
    s = socket.socket(socket.AF_UNIX)
    s.connect(sys.argv[1])
    held.append(s)
open(sys.argv[3] + "/held", "w").close()
while os.path.isdir(sys.argv[3]) and not os.path.exists(sys.argv[3] + "/release"):
    time.sleep(0.05)' "$CONTROL/control" "$1" "$WORK" >/dev/null 2>&1 &
    HOLDER_PID=$!
    eventually test -e "$WORK/held" || fail "the connections were never opened"
}
release_connections() {
    touch "$WORK/release"
    wait "$HOLDER_PID" || true
}
descriptors_of_notavo() { find "/proc/$NOTAVO_PID/fd" -mindepth 1 | wc -l; }
at_most_descriptors() { (($(descriptors_of_notavo) <= $1)); }
journal_count() { grep -cF -- "$1" "$JOURNAL" || true; }

# More idle connections than the program keeps waiting: the oldest make room,
# commands still work, and the socket stays.
descriptors=$(descriptors_of_notavo)
hold_connections 100
"$NOTAVO" --add "Despite the crowd" || fail "--add among idle connections failed"
eventually sql_is "SELECT count(*) FROM liste WHERE item = 'Despite the crowd'" 1 || fail "crowded add row"
release_connections
eventually at_most_descriptors "$descriptors" || fail "the idle connections were never closed"
[[ -S "$CONTROL/control" ]] || fail "the socket vanished among idle connections"
[[ $(journal_count "Commandes : refusé (trop de connexions en attente)") == 1 ]] || fail "crowd journal lines"

# Out of file descriptors: the connection that cannot be taken is dropped (or
# a waiting one makes room), once journalled, and the socket stays.
# First past the first update check, 5 s after the start: the sanitizer
# build's type check needs a descriptor the first time it meets a type (a
# pipe to probe the memory), and without one it reports the check's type as
# broken.
running_for() { (($(ps -o etimes= -p "$NOTAVO_PID") >= $1)); }
eventually running_for 7 || fail "the program stopped"
prlimit --pid "$NOTAVO_PID" --nofile=$((descriptors + 5)): || fail "prlimit"
hold_connections 40
"$NOTAVO" --hide || fail "--hide without a free descriptor failed"
release_connections
eventually at_most_descriptors "$descriptors" || fail "the idle connections were never closed"
"$NOTAVO" --add "After the shortage" || fail "--add after the shortage failed"
eventually sql_is "SELECT count(*) FROM liste WHERE item = 'After the shortage'" 1 || fail "add after shortage row"
[[ -S "$CONTROL/control" ]] || fail "the socket vanished without a free descriptor"
[[ $(journal_count "Commandes : refusé (plus de descripteur de fichier libre)") == 1 ]] \
    || fail "shortage journal lines"

# The socket: only the user may reach it, and a stranger is turned away.
[[ "$(stat -c %a "$CONTROL")" == 700 ]] || fail "control folder mode $(stat -c %a "$CONTROL")"
[[ "$(stat -c %a "$CONTROL/control")" == 600 ]] || fail "socket mode $(stat -c %a "$CONTROL/control")"
if [[ $EUID == 0 ]]; then
    stranger=(setpriv --reuid=65534 --regid=65534 --clear-groups /usr/bin/python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX)
try:
    s.connect(sys.argv[1])
except OSError:
    sys.exit(3)
try:
    s.sendall(b"add Stranger\n")
    s.settimeout(5)
    answer = s.recv(100)
except OSError:
    answer = b""
sys.exit(4 if answer else 5)')
    chmod 711 "$WORK" "$XDG_RUNTIME_DIR"
    code=0
    "${stranger[@]}" "$CONTROL/control" || code=$?
    [[ $code == 3 ]] || fail "another user reached the socket ($code)"
    # Even with the folder and the socket opened up, the peer check holds.
    chmod 711 "$CONTROL" && chmod 666 "$CONTROL/control"
    code=0
    "${stranger[@]}" "$CONTROL/control" || code=$?
    [[ $code == 5 ]] || fail "another user was answered ($code)"
    wait_for_journal "Commandes : refusé (connexion d'un autre utilisateur)"
    [[ "$(sql "SELECT count(*) FROM liste WHERE item = 'Stranger'")" == 0 ]] || fail "stranger's task added"
fi

stop_notavo || fail "Notavo did not end cleanly"

# A lock held with nobody listening, behind no socket file or a dead one: a
# command fails at once instead of waiting for a start that never comes.
chmod 700 "$CONTROL"
flock "$XDG_RUNTIME_DIR/corvande.notavo.lock" -c "touch '$WORK/locked'; while [ -d '$WORK' ] && [ ! -e '$WORK/unlock' ]; do sleep 0.1; done" >/dev/null 2>&1 &
LOCKER_PID=$!
eventually test -e "$WORK/locked" || fail "the lock was never taken"
for socket_file in none dead; do
    [[ $socket_file == dead ]] && /usr/bin/python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$CONTROL/control"
    code=0
    timeout 10 "$NOTAVO" --show 2>"$WORK/err" || code=$?
    [[ $code == 1 && "$(cat "$WORK/err")" == "notavo: Notavo is running but does not listen for commands" ]] \
        || fail "--show with $socket_file socket file: $code $(cat "$WORK/err")"
done
touch "$WORK/unlock"
wait "$LOCKER_PID"
echo "e2e commandline: 1 passed, 0 failed"
