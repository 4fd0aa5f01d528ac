#!/usr/bin/env bash
# The global shortcut of config.ini slides the panel in while another X client
# has the focus; a second program that asks for the same key gets a journal
# line instead of the key; a bare letter is refused with a journal line.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8

mkdir -p "$USER_DIR"
printf '[Configuration]\r\nfirsthelp=false\r\nhotkey=Ctrl+Alt+N\r\n' >"$USER_DIR/config.ini"
start_notavo
xmessage -name other -geometry 300x100+100+400 "another program" &
OTHER_PID=$!
trap 'kill "$OTHER_PID" 2>/dev/null; cleanup' EXIT
other_shown() { other=$(xdotool search --onlyvisible --name '^other$' 2>/dev/null | head -n 1) && [[ -n "$other" ]]; }
eventually other_shown || fail "the other program's window never showed"
xdotool windowfocus --sync "$other"
[[ "$(xdotool getwindowfocus)" == "$other" ]] || fail "the other program does not have the focus"

tab=$(window_of_size 72x16) || fail "no tab"
xdotool key ctrl+alt+n
eventually placed_at "$tab" 924,550 || fail "the shortcut did not slide the panel in"
xdotool key ctrl+alt+n
eventually placed_at "$tab" 924,0 || fail "the shortcut did not slide the panel out"

# A second Notavo of its own (another per-user folder and lock) finds the key taken.
SECOND="$WORK/second"
mkdir -p "$SECOND/appdata/Notavo" "$SECOND/runtime"
chmod 700 "$SECOND/runtime"
cp "$USER_DIR/config.ini" "$SECOND/appdata/Notavo/"
APPDATA="$SECOND/appdata" XDG_RUNTIME_DIR="$SECOND/runtime" "$NOTAVO" >/dev/null 2>&1 &
SECOND_PID=$!
JOURNAL="$SECOND/appdata/Notavo/Notavo.log" wait_for_journal "Fenêtres créées, lancement"
[[ "$(grep -c "Raccourci global" "$SECOND/appdata/Notavo/Notavo.log")" == 1 ]] || fail "second program's journal"
grep -qF "Raccourci global déjà pris par un autre programme : Ctrl+Alt+N" "$SECOND/appdata/Notavo/Notavo.log" \
    || fail "taken key not journalled"
kill -TERM "$SECOND_PID"
wait "$SECOND_PID" || fail "second program did not end cleanly"
# A bare letter would be taken from every program: refused, not grabbed.
THIRD="$WORK/third"
mkdir -p "$THIRD/appdata/Notavo" "$THIRD/runtime"
chmod 700 "$THIRD/runtime"
printf '[Configuration]\r\nfirsthelp=false\r\nhotkey=A\r\n' >"$THIRD/appdata/Notavo/config.ini"
APPDATA="$THIRD/appdata" XDG_RUNTIME_DIR="$THIRD/runtime" "$NOTAVO" >/dev/null 2>&1 &
THIRD_PID=$!
JOURNAL="$THIRD/appdata/Notavo/Notavo.log" wait_for_journal "Fenêtres créées, lancement"
[[ "$(grep -c "Raccourci global" "$THIRD/appdata/Notavo/Notavo.log")" == 1 ]] || fail "third program's journal"
grep -qF "Raccourci global refusé, touche sans Ctrl, Alt ni Super : A" "$THIRD/appdata/Notavo/Notavo.log" \
    || fail "bare letter not refused"
kill -TERM "$THIRD_PID"
wait "$THIRD_PID" || fail "third program did not end cleanly"
# The first still has its key.
xdotool key ctrl+alt+n
eventually placed_at "$tab" 924,550 || fail "the first program lost its key"


# In the settings, More...: a key that another program holds is refused and the
# old key stays; a free one is stored and works at once, in place of the old.
FOURTH="$WORK/fourth"
mkdir -p "$FOURTH/appdata/Notavo" "$FOURTH/runtime"
chmod 700 "$FOURTH/runtime"
printf '[Configuration]\r\nfirsthelp=false\r\nhotkey=Ctrl+Alt+M\r\n' >"$FOURTH/appdata/Notavo/config.ini"
APPDATA="$FOURTH/appdata" XDG_RUNTIME_DIR="$FOURTH/runtime" "$NOTAVO" >/dev/null 2>&1 &
FOURTH_PID=$!
JOURNAL="$FOURTH/appdata/Notavo/Notavo.log" wait_for_journal "Fenêtres créées, lancement"
stored_hotkey() { grep -a '^hotkey=' "$USER_DIR/config.ini" | tr -d '\r'; }
window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
xdotool key alt+p
eventually window_shown '^Settings$' || fail "Alt+P did not open the settings"
# Position, language, colour, display, sort, start with the session, More...
xdotool key Tab Tab Tab Tab Tab Tab space
eventually window_shown '^More settings$' || fail "More... did not open its dialog"
xdotool key ctrl+alt+m
sleep 0.3
[[ "$(stored_hotkey)" == "hotkey=Ctrl+Alt+N" ]] || fail "a key held elsewhere was stored: $(stored_hotkey)"
xdotool key ctrl+alt+j
eventually eval '[[ "$(stored_hotkey)" == "hotkey=Ctrl+Alt+J" ]]' || fail "the recorded key was not stored: $(stored_hotkey)"
xdotool key Escape
eventually eval '! window_shown "^More settings$"' || fail "Escape did not close More settings"
xdotool key Escape
eventually eval '! window_shown "^Settings$"' || fail "Escape did not close the settings"
kill -TERM "$FOURTH_PID"
wait "$FOURTH_PID" || fail "fourth program did not end cleanly"
xdotool windowfocus --sync "$other"
xdotool key ctrl+alt+j
eventually placed_at "$tab" 924,0 || fail "the new key did not slide the panel out"
xdotool key ctrl+alt+n
sleep 0.5
[[ "$(window_position "$tab")" == "924,0" ]] || fail "the old key still slides the panel"

stop_notavo || fail "Notavo did not end cleanly"
echo "e2e hotkey: 1 passed, 0 failed"
