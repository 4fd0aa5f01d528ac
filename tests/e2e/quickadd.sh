#!/usr/bin/env bash
# Quick-add in the real window: "Pay rent tomorrow !1" and Enter store the
# task "Pay rent", due tomorrow, priority do; Ctrl+Enter stores the text as
# typed; --quick-add reads the same way, through the running Notavo and
# without one, while --add stays as typed.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8

panel_has_keys() { [[ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" == Notavo ]] && placed_at "$(window_named '^Notavo$' 300x550)" 810,0; }
# "text|priority|due day" of the task with that text, or of the last one.
stored() { sql "SELECT item || '|' || priority || '|' || ifnull(date(due_date), '') FROM liste WHERE $1"; }
stored_is() { [[ "$(stored "$1")" == "$2" ]]; }
day_in() { date -d "+$1 days" +%F; }

start_notavo
xdotool mousemove 960 8 click 1
eventually panel_has_keys || fail "the click did not slide the panel in"
xdotool type --delay 20 "Pay rent tomorrow !1"
xdotool key Return
eventually stored_is "id = (SELECT max(id) FROM liste)" "Pay rent|1|$(day_in 1)" \
    || fail "quick-add stored: $(stored "1")"
xdotool type --delay 20 "Call Bob friday !2"
xdotool key ctrl+Return
eventually stored_is "item LIKE 'Call Bob%'" "Call Bob friday !2|0|" \
    || fail "Ctrl+Enter stored: $(stored "item LIKE 'Call Bob%'")"
"$NOTAVO" --quick-add "Water plants +3 !4" || fail "--quick-add to the running Notavo failed"
stored_is "item LIKE 'Water%'" "Water plants|4|$(day_in 3)" \
    || fail "--quick-add through the panel stored: $(stored "item LIKE 'Water%'")"
stop_notavo || fail "the run did not end cleanly"

"$NOTAVO" --quick-add "Book flight 2027-01-05 !3" || fail "--quick-add without Notavo failed"
stored_is "item LIKE 'Book%'" "Book flight|3|2027-01-05" \
    || fail "--quick-add without Notavo stored: $(stored "item LIKE 'Book%'")"
"$NOTAVO" --add "Pay rent tomorrow !1" || fail "--add failed"
stored_is "item LIKE 'Pay rent %'" "Pay rent tomorrow !1|0|" || fail "--add read the text"
echo "e2e quickadd: 1 passed, 0 failed"
