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

# Starts another Notavo, with a per-user folder of its own (so another lock)
# under $WORK/NAME holding the config.ini text given, and waits for its
# windows: start_notavo_beside NAME CONFIG_TEXT. Its journal is BESIDE_JOURNAL.
start_notavo_beside() {
    local dir="$WORK/$1"
    mkdir -p "$dir/appdata/Notavo" "$dir/runtime"
    chmod 700 "$dir/runtime"
    printf "$2" >"$dir/appdata/Notavo/config.ini"
    APPDATA="$dir/appdata" XDG_RUNTIME_DIR="$dir/runtime" "$NOTAVO" >/dev/null 2>&1 &
    BESIDE_PID=$!
    BESIDE_JOURNAL="$dir/appdata/Notavo/Notavo.log"
    JOURNAL="$BESIDE_JOURNAL" wait_for_journal "Fenêtres créées, lancement"
}
stop_notavo_beside() {
    kill -TERM "$BESIDE_PID"
    wait "$BESIDE_PID" || fail "the Notavo beside did not end cleanly"
}

# A second Notavo finds the key taken.
start_notavo_beside second '[Configuration]\r\nfirsthelp=false\r\nhotkey=Ctrl+Alt+N\r\n'
[[ "$(grep -c "Raccourci global" "$BESIDE_JOURNAL")" == 1 ]] || fail "second program's journal"
grep -qF "Raccourci global déjà pris par un autre programme : Ctrl+Alt+N" "$BESIDE_JOURNAL" \
    || fail "taken key not journalled"
stop_notavo_beside
# A bare letter would be taken from every program: refused, not grabbed.
start_notavo_beside third '[Configuration]\r\nfirsthelp=false\r\nhotkey=A\r\n'
[[ "$(grep -c "Raccourci global" "$BESIDE_JOURNAL")" == 1 ]] || fail "third program's journal"
grep -qF "Raccourci global refusé, touche sans Ctrl, Alt ni Super : A" "$BESIDE_JOURNAL" \
    || fail "bare letter not refused"
stop_notavo_beside
# The first still has its key.
xdotool key ctrl+alt+n
eventually placed_at "$tab" 924,550 || fail "the first program lost its key"

# In the settings, More...: a key that another program holds is refused and the
# old key stays; a free one is stored and works at once, in place of the old.
start_notavo_beside fourth '[Configuration]\r\nfirsthelp=false\r\nhotkey=Ctrl+Alt+M\r\n'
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
stop_notavo_beside
xdotool windowfocus --sync "$other"
xdotool key ctrl+alt+j
eventually placed_at "$tab" 924,0 || fail "the new key did not slide the panel out"
xdotool key ctrl+alt+n
sleep 0.5
[[ "$(window_position "$tab")" == "924,0" ]] || fail "the old key still slides the panel"

stop_notavo || fail "Notavo did not end cleanly"
echo "e2e hotkey: 1 passed, 0 failed"
