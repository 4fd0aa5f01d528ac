#!/usr/bin/env bash
# Start-up failures a user would otherwise never see: each is journalled where
# the journal can be written, shown in an error box, and ends the program with
# code 1 once the box is answered. A database held by another process for
# longer than the wait shows "Database error" and the program goes on.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8

# Waits (up to 20 s) for a visible window whose title is the text; prints its id.
wait_for_window() {
    local id
    window_up() { id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [[ -n "$id" ]]; }
    wait_until 20 window_up "$1" && echo "$id"
}

# Starts the program, expects the error box, answers it, and checks the exit code.
expect_fatal_box() {
    "$NOTAVO" >"$WORK/notavo.out" 2>&1 &
    NOTAVO_PID=$!
    local box
    box=$(wait_for_window Notavo) || fail "$1: no error box"
    kill -0 "$NOTAVO_PID" 2>/dev/null || fail "$1: the program ended before the box was answered"
    xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
    local code=0
    wait "$NOTAVO_PID" || code=$?
    NOTAVO_PID=
    [[ $code == 1 ]] || fail "$1: exit code $code"
    grep -qF "Notavo: fatal error: " "$WORK/notavo.out" || fail "$1: nothing on standard error"
}

# config.ini is a folder.
mkdir -p "$USER_DIR/config.ini"
expect_fatal_box "config.ini folder"
grep -qF "ERREUR FATALE EIniFileError : Cannot read \"$USER_DIR/config.ini\"" "$JOURNAL" \
    || fail "config.ini folder: no journal line"
rm -rf "$USER_DIR"

# The per-user folder cannot be created: APPDATA lies below a plain file.
: >"$WORK/plain-file"
APPDATA="$WORK/plain-file/appdata" expect_fatal_box "per-user folder"

# Another process holds the task database through the whole start.
mkdir -p "$USER_DIR/data"
printf '[Configuration]\r\nLangue=en\r\nfirsthelp=false\r\n' >"$USER_DIR/config.ini"
cp "$PROGRAM_DIR/data/liste.db" "$DATABASE"
mkfifo "$WORK/holder"
sqlite3 "$DATABASE" <"$WORK/holder" >/dev/null 2>&1 &
holder=$!
exec 4>"$WORK/holder"
echo "BEGIN EXCLUSIVE; SELECT 1;" >&4
"$NOTAVO" >"$WORK/notavo.out" 2>&1 4>&- &
NOTAVO_PID=$!
box=$(wait_for_window "Database error") || fail "locked database: no Database error box"
grep -qF "Base de données : database is locked" "$JOURNAL" || fail "locked database: no journal line"
exec 4>&-
wait "$holder" 2>/dev/null || true
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
wait_for_journal "Fenêtres créées, lancement"
code=0
stop_notavo || code=$?
[[ $code == 0 ]] || fail "locked database: exit code $code after SIGTERM"
echo "e2e startfailure: 1 passed, 0 failed"
