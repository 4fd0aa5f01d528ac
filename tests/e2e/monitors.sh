#!/usr/bin/env bash
# Two monitors side by side in GNOME's Wayland session: XWayland's RandR
# monitors XWAYLAND0 (960x1080, primary) and XWAYLAND1 (800x600, to its right).
# The "monitor" setting docks the panel to the primary monitor, to a named one
# or to the one under the mouse pointer at each slide-in; a name that no
# monitor has gives the primary one; the settings dialog and the boxes open on
# the panel's monitor.
source "$(dirname "$0")/lib.sh"
export LANG=en_US.UTF-8
mkdir -p "$USER_DIR"
WAYLAND_MONITORS="960x1080 800x600" start_desktop mutter
xrandr --listmonitors | grep -q ' XWAYLAND1$' || fail "no second monitor: $(xrandr --listmonitors)"

# Starts Notavo with the given "monitor" line, slides the panel in and checks
# where the tab and the panel stand.
run_with() {
    local setting=$1 tab_slid_out=$2 panel_slid_in=$3
    printf '[Configuration]\r\nLangue=en\r\nfirsthelp=false\r\n%s\r\n' "$setting" >"$USER_DIR/config.ini"
    start_notavo
    tab=$(window_of_size 72x16) || fail "$setting: no 72x16 tab"
    panel=$(window_named '^Notavo$' 300x550) || fail "$setting: no panel"
    eventually placed_at "$tab" "$tab_slid_out" || fail "$setting: tab at $(screen_position "$tab"), not $tab_slid_out"
    "$NOTAVO" --show || fail "$setting: --show failed"
    eventually placed_at "$panel" "$panel_slid_in" || fail "$setting: panel at $(screen_position "$panel"), not $panel_slid_in"
}

# The top-left corner of a window of the program with that title is on the
# second monitor (x from 960 on).
on_second_monitor() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [[ -n $id ]] || return 1
    (( $(screen_position "$id" | cut -d, -f1) >= 960 ))
}

# Primary (the default): the middle of the 960-pixel top edge.
run_with "" 444,0 330,0
stop_notavo || fail "the program did not end the orderly way"
run_with "monitor=NOSUCHOUTPUT" 444,0 330,0
stop_notavo || fail "the program did not end the orderly way"

# A named monitor: the middle of the second monitor's top edge; the settings
# dialog and a confirmation box open there.
run_with "monitor=XWAYLAND1" 1324,0 1210,0
xdotool key alt+p
eventually on_second_monitor '^Settings$' || fail "the settings dialog is not on the panel's monitor"
xdotool key Escape
eventually mapped_as "$panel" IsViewable || fail "the panel went away with the settings"
"$NOTAVO" --add "first task" || fail "--add failed"
eventually sql_is "SELECT count(*) FROM liste" 1 || fail "the task was not stored"
xdotool key alt+f
eventually sql_is "SELECT status FROM liste" 2 || fail "Alt+F did not complete the task"
xdotool key alt+v
eventually on_second_monitor '^Confirmation$' || fail "the confirmation is not on the panel's monitor"
xdotool key Escape
stop_notavo || fail "the program did not end the orderly way"

# Under the pointer: the panel follows the mouse at each slide-in.
xdotool mousemove 1300 300
run_with "monitor=pointer" 1324,0 1210,0
"$NOTAVO" --hide || fail "--hide failed"
eventually mapped_as ! "$panel" IsViewable || fail "the panel did not slide out"
eventually placed_at "$tab" 1324,0 || fail "the slid-out tab left the panel's monitor: $(screen_position "$tab")"
xdotool mousemove 200 500
"$NOTAVO" --show || fail "--show failed"
eventually placed_at "$panel" 330,0 || fail "the panel did not follow the pointer: $(screen_position "$panel")"
stop_notavo || fail "the program did not end the orderly way"
echo "PASS"
