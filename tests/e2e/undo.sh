#!/usr/bin/env bash
# Undo in the real window: two tasks completed by mistake with Alt+F are to do
# again in the file after Ctrl+Z twice, and Ctrl+Y completes one again.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8

panel_has_keys() { [[ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" == Notavo ]] && placed_at "$(window_named '^Notavo$' 300x550)" 810,0; }
statuses() { sql "SELECT item || '|' || status FROM liste ORDER BY id" | tr '\n' ';'; }
statuses_are() { [[ "$(statuses)" == "$1" ]]; }

start_notavo
xdotool mousemove 960 8 click 1
eventually panel_has_keys || fail "the click did not slide the panel in"
xdotool type --delay 20 "Water the plants"
xdotool key Return
eventually sql_is "SELECT count(*) FROM liste" 1 || fail "first task not added"
xdotool type --delay 20 "Call the bank"
xdotool key Return
eventually sql_is "SELECT count(*) FROM liste" 2 || fail "second task not added"

xdotool key alt+f
eventually sql_is "SELECT count(*) FROM liste WHERE status = 2" 1 || fail "first Alt+F completed nothing"
xdotool key alt+f
eventually statuses_are "Water the plants|2;Call the bank|2;" || fail "second Alt+F: $(statuses)"

xdotool key ctrl+z
eventually sql_is "SELECT count(*) FROM liste WHERE status = 2" 1 || fail "first Ctrl+Z undid nothing"
xdotool key ctrl+z
eventually statuses_are "Water the plants|1;Call the bank|1;" || fail "after Ctrl+Z twice: $(statuses)"

xdotool key ctrl+y
eventually sql_is "SELECT count(*) FROM liste WHERE status = 2" 1 || fail "Ctrl+Y redid nothing"
stop_notavo || fail "the run did not end cleanly"
echo "e2e undo: 1 passed, 0 failed"
