#!/usr/bin/env bash
# Typing into the real window: a task added with Enter and completed with
# Alt+F is still there, done, after the program ends and starts again; with
# the filter open, Alt+F completes the task it shows.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8

# The panel slid in holds the keyboard in its entry line.
panel_has_keys() { [[ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" == Notavo ]] && placed_at "$(window_named '^Notavo$' 300x550)" 810,0; }

start_notavo
xdotool mousemove 960 8 click 1
eventually panel_has_keys || fail "the click did not slide the panel in"
xdotool type --delay 20 "  Water the plants  "
xdotool key Return
eventually sql_is "SELECT item || '|' || status FROM liste" "Water the plants|1" || fail "task not added"
xdotool type --delay 20 "Call the bank"
xdotool key Return
eventually sql_is "SELECT count(*) FROM liste" 2 || fail "second task not added"
xdotool key alt+f
eventually sql_is "SELECT status FROM liste WHERE item = 'Call the bank'" 2 || fail "task not completed"
stop_notavo || fail "first run did not end cleanly"

start_notavo
[[ "$(sql "SELECT item || '|' || status FROM liste ORDER BY id" | tr '\n' ';')" == "Water the plants|1;Call the bank|2;" ]] \
    || fail "tasks not kept across starts"
# The kept task is shown on "To do": a click on its row and Alt+F complete it.
xdotool mousemove 960 8 click 1
eventually panel_has_keys || fail "the click did not slide the panel in"
xdotool mousemove 960 77 click 1
xdotool key alt+f
eventually sql_is "SELECT status FROM liste WHERE item = 'Water the plants'" 2 || fail "reloaded task not shown"
# Ctrl+F and two words hide the task just added: Alt+F completes the one shown.
xdotool mousemove 960 19 click 1
xdotool type --delay 20 "Phone Zoe about the cafe"
xdotool key Return
eventually sql_is "SELECT count(*) FROM liste WHERE item = 'Phone Zoe about the cafe'" 1 || fail "third task not added"
xdotool type --delay 20 "Buy bread"
xdotool key Return
eventually sql_is "SELECT count(*) FROM liste WHERE item = 'Buy bread'" 1 || fail "fourth task not added"
xdotool key ctrl+f
xdotool type --delay 20 "CAFE zoe"
xdotool key alt+f
eventually sql_is "SELECT status FROM liste WHERE item = 'Phone Zoe about the cafe'" 2 || fail "the task shown by the filter was not completed"
sql_is "SELECT status FROM liste WHERE item = 'Buy bread'" 1 || fail "a task hidden by the filter was completed"
stop_notavo || fail "second run did not end cleanly"
echo "e2e tasks: 1 passed, 0 failed"
