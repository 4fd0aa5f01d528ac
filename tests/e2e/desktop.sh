#!/usr/bin/env bash
# The panel on a desktop, under the X11 window manager named by the first
# argument ("none" for the bare X server) or, through XWayland, in the Wayland
# session of the compositor named so ("mutter", "kwin_wayland"): slid out, the
# panel is hidden and the tab stays on the edge, out of the task bar and on
# every desktop, and flashes; a click (and later "notavo --toggle") slides the
# panel in, in front, with the typing in the entry line; the Task dialog, its
# warning and a confirmation come up above the panel, centred, and take the
# keys; a change of edge in the settings leaves them above the tab; after
# each box and dialog the panel has the keyboard again; Escape
# slides the panel out, Down goes from the entry line into the list, and a
# confirmation answers Y and N; the windows stand where the program put them;
# Alt+F4 and SIGTERM end the program the orderly way.
source "$(dirname "$0")/lib.sh"
WM=${1:?name the window manager, or none}
export LANG=en_US.UTF-8
mkdir -p "$USER_DIR"
printf '[Configuration]\r\nLangue=en\r\nfirsthelp=false\r\n' >"$USER_DIR/config.ini"
start_desktop "$WM"
start_notavo

tab=$(window_of_size 72x16) || fail "no 72x16 tab"
panel=$(window_named '^Notavo$' 300x550) || fail "no 300x550 panel"
slid_out() { [[ "$(map_state "$panel")" != IsViewable && "$(screen_position "$tab")" == 924,0 ]]; }
focused() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }
slid_in() { [[ "$(map_state "$panel")" == IsViewable && "$(screen_position "$panel")" == 810,0 && "$(screen_position "$tab")" == 924,550 ]]; }
eventually slid_out || fail "slid out: panel $(map_state "$panel") at $(screen_position "$panel"), tab at $(screen_position "$tab")"
states=$(xprop -id "$tab" _NET_WM_STATE)
for state in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER _NET_WM_STATE_ABOVE; do
    [[ $states == *"$state"* ]] || fail "the tab lacks $state: $states"
done
[[ "$(xprop -id "$tab" _NET_WM_DESKTOP)" == *" = 4294967295" ]] || fail "the tab is not on every desktop"
# The first flash comes 2.5 s after the start, in the blink colour (red) for
# half a second; the next ones every 5 to 19.5 s.
flashing() { [[ "$(window_pixel "$tab" 8 8)" == 255,0,0 ]]; }
flashed=false
for _ in $(seq 250); do
    if flashing; then flashed=true; break; fi
    sleep 0.05
done
$flashed || fail "the tab never flashed"

# An ordinary window of another program over the top of the screen, in front.
# Without a window manager nothing keeps a window above those mapped after it.
other=
if [[ $WM != none ]]; then
    # It records every key that reaches it.
    stdbuf -oL xev -event keyboard -geometry 800x700+560+0 -name other >"$WORK/other.out" &
    OTHER_PID=$!
    for _ in $(seq 100); do
        other=$(xdotool search --onlyvisible --name '^other$' 2>/dev/null | head -n 1) && [[ -n $other ]] && break
        sleep 0.1
    done
    [[ -n $other ]] || fail "the other program's window never showed"
    eventually stacked_above "$tab" "$other" || fail "the tab is behind another window"
fi

# A click on the tab slides the panel in, in front and ready for typing.
xdotool mousemove 960 8 click 1
eventually slid_in || fail "slid in: panel $(map_state "$panel") at $(screen_position "$panel"), tab at $(screen_position "$tab")"
eventually focused "$panel" || fail "the slid-in panel does not have the keyboard"
if [[ -n $other ]]; then
    eventually stacked_above "$panel" "$other" || fail "the slid-in panel is behind another window"
fi
[[ "$(xprop -id "$panel" _NET_WM_STATE)" == *_NET_WM_STATE_SKIP_TASKBAR* ]] || fail "the panel shows in the task bar"
xdotool type --delay 20 "Water the plants"
xdotool key Return
eventually sql_is "SELECT item FROM liste" "Water the plants" || fail "typing did not reach the entry line"

# Out and in again: hidden, then back in front with the entry line focused,
# this time from "notavo --toggle", what a key bound in the desktop's settings
# runs (on Wayland no key pressed elsewhere reaches an X program).
xdotool mousemove 960 558 click 1
eventually slid_out || fail "second slide out: panel $(map_state "$panel"), tab at $(screen_position "$tab")"
"$NOTAVO" --toggle || fail "notavo --toggle failed"
eventually slid_in || fail "second slide in: panel $(map_state "$panel") at $(screen_position "$panel")"
placed=$SECONDS
eventually focused "$panel" || fail "the panel slid in again does not have the keyboard"
xdotool type --delay 20 "Call the bank"
xdotool key Return
eventually sql_is "SELECT count(*) FROM liste" "2" || fail "typing after the second slide-in was lost"

wait_for_box() {
    for _ in $(seq 100); do
        visible_box "$1" && return 0
        sleep 0.1
    done
    return 1
}
# A box is centred on the screen: the middle of what the user sees of it, its
# frame and title bar included, lies within a title bar's height of the
# screen's middle.
centred() {
    local info x y w h
    info=$(LC_ALL=C xwininfo -id "$(top_level_of "$1")")
    x=$(sed -n 's/ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/ *Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/ *Width: *//p' <<<"$info")
    h=$(sed -n 's/ *Height: *//p' <<<"$info")
    local dx=$((x + w / 2 - 960)) dy=$((y + h / 2 - 540))
    (( ${dx#-} <= 40 && ${dy#-} <= 40 ))
}

# The keys typed so far reached no window of the other program.
other_got_no_keys() { [[ -z $other ]] || ! grep -q KeyPress "$WORK/other.out"; }
# After a box or dialog closed (named by the argument), the panel has the
# keyboard again and the other program got no key.
panel_has_keys() {
    eventually focused "$panel" || fail "after $1 the panel does not have the keyboard (it went to $(xdotool getwindowfocus))"
    other_got_no_keys || fail "after $1 keys went to the other program"
}
# The entry line has the keyboard: the text typed becomes a task.
entry_line_has_keys() {
    xdotool type --delay 20 "$1"
    xdotool key Return
    eventually sql_is "SELECT count(*) FROM liste WHERE item = '$1'" 1 || fail "after $2 the typing did not reach the entry line"
    other_got_no_keys || fail "after $2 the typing went to the other program"
}
# The list has the keyboard: F2 opens the Task dialog, and Escape there gives
# the keyboard back to the panel.
list_has_keys() {
    local dialog
    xdotool key F2
    dialog=$(wait_for_box '^Task$') || fail "after $1 F2 did not reach the list"
    eventually focused "$dialog" || fail "the Task dialog opened after $1 does not have the keyboard"
    xdotool key Escape
    eventually mapped_as ! "$dialog" IsViewable || fail "Escape did not close the Task dialog"
    panel_has_keys "Escape in the Task dialog"
}

# The Task dialog of the first task, above the panel; its warning above it;
# after the warning the dialog is in front again and takes the typing.
xdotool mousemove 960 77 click 1
xdotool key F2
dialog=$(wait_for_box '^Task$') || fail "no Task dialog"
centred "$dialog" || fail "the Task dialog is not centred: $(screen_position "$dialog")"
eventually focused "$dialog" || fail "the Task dialog does not have the keyboard"
eventually stacked_above "$dialog" "$panel" || fail "the Task dialog is behind the panel"
xdotool key ctrl+a BackSpace Return
warning=$(wait_for_box '^Notavo$') || fail "no warning for the empty text"
eventually stacked_above "$warning" "$dialog" || fail "the warning is behind the Task dialog"
eventually focused "$warning" || fail "the warning does not have the keyboard"
centred "$warning" || fail "the warning is not centred: $(screen_position "$warning")"
xdotool key Return
eventually mapped_as ! "$warning" IsViewable || fail "the warning stayed open"
eventually stacked_above "$dialog" "$panel" || fail "after the warning the panel covers the Task dialog"
eventually focused "$dialog" || fail "after the warning the Task dialog lost the keyboard"
xdotool type --delay 20 "Feed the cat"
xdotool key Return
eventually sql_is "SELECT item FROM liste ORDER BY id LIMIT 1" "Feed the cat" || fail "the Task dialog lost the typing: $(sql "SELECT group_concat(item, '|') FROM liste")"
panel_has_keys "OK in the Task dialog"
list_has_keys "OK in the Task dialog"

# A confirmation above the panel; Escape keeps the task and gives the keys
# back to the panel, where Delete and Enter then delete it.
xdotool mousemove 960 77 click 1
xdotool key Delete
confirm=$(wait_for_box '^Confirmation$') || fail "no confirmation"
centred "$confirm" || fail "the confirmation is not centred: $(screen_position "$confirm")"
eventually stacked_above "$confirm" "$panel" || fail "the confirmation is behind the panel"
eventually focused "$confirm" || fail "the confirmation does not have the keyboard"
xdotool key Escape
eventually mapped_as ! "$confirm" IsViewable || fail "Escape did not close the confirmation"
[[ "$(sql "SELECT count(*) FROM liste")" == 2 ]] || fail "Escape deleted the task"
eventually focused "$panel" || fail "the panel did not get the keyboard back after the confirmation"
xdotool key Delete
confirm=$(wait_for_box '^Confirmation$') || fail "the panel lost the keys after the confirmation"
eventually focused "$confirm" || fail "the second confirmation does not have the keyboard"
xdotool key Return
eventually sql_is "SELECT count(*) FROM liste" "1" || fail "Yes did not delete the task"
panel_has_keys "Yes in the confirmation"
list_has_keys "Yes in the confirmation"

# The purge's confirmation gives the keyboard back to the list.
xdotool key alt+f
eventually sql_is "SELECT count(*) FROM liste WHERE status = 2" "1" || fail "Alt+F did not complete the task"
xdotool key alt+v
confirm=$(wait_for_box '^Confirmation$') || fail "no confirmation of the purge"
eventually focused "$confirm" || fail "the purge's confirmation does not have the keyboard"
xdotool key Return
eventually sql_is "SELECT count(*) FROM liste" "0" || fail "Yes did not purge the done tasks"
panel_has_keys "the purge's confirmation"

# The sync dialog, closed with Escape, gives the keyboard back as well.
xdotool key alt+s
sync=$(wait_for_box '^Sync$') || fail "Alt+S did not open the sync dialog"
eventually focused "$sync" || fail "the sync dialog does not have the keyboard"
xdotool key Escape
eventually mapped_as ! "$sync" IsViewable || fail "Escape did not close the sync dialog"
panel_has_keys "closing the sync dialog"

# The settings, closed with Escape, give the keyboard back to the entry line;
# so does the box that a change of language shows, then the settings.
xdotool mousemove 900 19 click 1
xdotool key alt+p
settings=$(wait_for_box '^Settings$') || fail "Alt+P did not open the settings"
eventually focused "$settings" || fail "the settings do not have the keyboard"
# The bottom edge and back to the top, from the position list that has the
# keyboard: panel and tab move at once, the tab stays below the settings.
for edge in Down Up; do
    xdotool key "$edge"
    eventually stacked_above "$settings" "$tab" || fail "after a change of edge ($edge) the tab covers the settings"
done
eventually slid_in || fail "back at the top edge: panel at $(screen_position "$panel"), tab at $(screen_position "$tab")"
eventually focused "$settings" || fail "after a change of edge the settings lost the keyboard"
xdotool key Escape
eventually mapped_as ! "$settings" IsViewable || fail "Escape did not close the settings"
panel_has_keys "closing the settings"
entry_line_has_keys "Buy bread" "closing the settings"
xdotool key alt+p
settings=$(wait_for_box '^Settings$') || fail "Alt+P did not open the settings again"
eventually focused "$settings" || fail "the settings shown again do not have the keyboard"
xdotool key Tab Down
language=$(wait_for_box '^Notavo$') || fail "no box after a change of language"
eventually focused "$language" || fail "the language box does not have the keyboard"
xdotool key Return
eventually mapped_as ! "$language" IsViewable || fail "the language box stayed open"
eventually focused "$settings" || fail "after the language box the settings do not have the keyboard"
xdotool key Escape
eventually mapped_as ! "$settings" IsViewable || fail "Escape did not close the settings"
panel_has_keys "the language box and the settings"
entry_line_has_keys "Buy milk" "the language box and the settings"
# Escape slides the panel out. Down in the entry line goes into the list, with
# its current task selected, where Delete asks: N keeps the task, Y deletes it.
xdotool key Escape
eventually slid_out || fail "Escape did not slide the panel out: panel $(map_state "$panel")"
"$NOTAVO" --toggle || fail "notavo --toggle failed"
eventually slid_in || fail "slide in after Escape: panel $(map_state "$panel") at $(screen_position "$panel")"
panel_has_keys "sliding in again"
xdotool key Down Delete
confirm=$(wait_for_box '^Confirmation$') || fail "Down in the entry line did not go into the list"
eventually focused "$confirm" || fail "the confirmation after Down does not have the keyboard"
xdotool key n
eventually mapped_as ! "$confirm" IsViewable || fail "N did not answer the confirmation"
[[ "$(sql "SELECT count(*) FROM liste")" == 2 ]] || fail "N deleted the task"
panel_has_keys "N in the confirmation"
xdotool key Delete
confirm=$(wait_for_box '^Confirmation$') || fail "after N the list does not have the keyboard"
eventually focused "$confirm" || fail "the second confirmation after Down does not have the keyboard"
xdotool key y
eventually sql_is "SELECT count(*) FROM liste" "1" || fail "Y did not delete the task"
panel_has_keys "Y in the confirmation"
if [[ -n $other ]]; then
    kill "$OTHER_PID"
    wait "$OTHER_PID" || true
fi
eventually focused "$panel" || fail "the panel lost the keyboard when the other program ended"

# Starting Notavo again, as the menu entry does, brings up the running one's
# panel with the keyboard.
xdotool key Escape
eventually slid_out || fail "Escape did not slide the panel out before the second start"
"$NOTAVO" >/dev/null 2>&1 || fail "the second start failed"
eventually slid_in || fail "a second start did not show the panel: $(map_state "$panel") at $(screen_position "$panel")"
placed=$SECONDS
panel_has_keys "a second start"

# The window manager put every window where the program asked: no journal line
# about it, a little over the five seconds that the program checks for.
(( SECONDS - placed >= 6 )) || sleep $(( 6 - (SECONDS - placed) ))
grep -F "Fenêtres : placées ailleurs" "$JOURNAL" && fail "the windows were put elsewhere than asked"

# Alt+F4 in the panel ends the program the orderly way.
xdotool key alt+F4
code=0
eventually ended "$NOTAVO_PID" || fail "Alt+F4 did not end the program"
wait "$NOTAVO_PID" || code=$?
NOTAVO_PID=
[[ $code == 0 ]] || fail "exit code $code after Alt+F4"
[[ "$(tail -n 1 "$JOURNAL")" == *"  Fin normale"$'\r' ]] || fail "last line is not Fin normale"

# The end of the session (SIGTERM) ends it the orderly way too.
: >"$JOURNAL"
start_notavo
code=0
stop_notavo || code=$?
[[ $code == 0 ]] || fail "exit code $code after SIGTERM"
[[ "$(tail -n 1 "$JOURNAL")" == *"  Fin normale"$'\r' ]] || fail "last line after SIGTERM is not Fin normale"
echo "e2e desktop under $WM: 1 passed, 0 failed"
