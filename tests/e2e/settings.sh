#!/usr/bin/env bash
# The settings dialog in the real program: Alt+P opens it, the left edge moves
# panel and tab there at once, "Priority" re-sorts the list on screen, both
# are kept across a restart, and "Start with the session" writes a valid
# autostart entry and removes it again; an entry that the desktop switched
# off is left as it is, and a program replaced while it runs writes none.
source "$(dirname "$0")/lib.sh"
start_xvfb
export LANG=en_US.UTF-8
CONFIG="$USER_DIR/config.ini"
ENTRY="$XDG_CONFIG_HOME/autostart/notavo.desktop"

# A first start provisions the database; three tasks of different priorities
# are then written in the order drop (4), plan (2), do (1). The desktop had
# switched the start with the session off: the start leaves its entry alone.
mkdir -p "$(dirname "$ENTRY")"
printf '[Desktop Entry]\nType=Application\nName=Notavo\nExec="%s"\nX-GNOME-Autostart-enabled=false\n' \
    "$NOTAVO" >"$ENTRY"
cp "$ENTRY" "$WORK/entry.off"
start_notavo
stop_notavo || fail "first run did not end cleanly"
cmp -s "$ENTRY" "$WORK/entry.off" || fail "the switched-off entry was rewritten: $(cat "$ENTRY")"
rm "$ENTRY"
sql "INSERT INTO liste (id_source, item, note, date_creation, date_modification, status, priority, pos)
     VALUES (0, 'drop it', '', 45000, 45000, 1, 4, 1), (0, 'plan it', '', 45000, 45000, 1, 2, 2),
            (0, 'do it', '', 45000, 45000, 1, 1, 3)"

settings_shown() { xdotool search --onlyvisible --name '^Settings$' >/dev/null 2>&1; }
settings_closed() { ! settings_shown; }
config_has() { grep -qx "$1"$'\r' "$CONFIG"; }
at() { [[ "$(window_position "$(window_of_size "$1")")" == "$2" ]]; }

start_notavo
xdotool mousemove 960 8 click 1
eventually at 300x550 "810,0" || fail "panel did not slide in"
xdotool key alt+p
eventually settings_shown || fail "Alt+P did not open Settings"

# The focus starts on the position list: Top, Bottom, Left.
xdotool key Down Down
eventually config_has "position=weLeft" || fail "left edge not stored"
eventually at 300x550 "0,265" || fail "panel not at the left edge: $(window_position "$(window_of_size 300x550)")"
eventually at 16x72 "300,290" || fail "tab not beside the panel at the left edge"

# Language, window colour, display, then the sort list: Priority.
xdotool key Tab Tab Tab Tab Down
eventually config_has "sortby=priority" || fail "priority order not stored"

# Start with the session: on, a valid entry for this program; off, gone.
xdotool key Tab space
eventually test -f "$ENTRY" || fail "no autostart entry"
desktop-file-validate "$ENTRY" || fail "the autostart entry does not validate"
grep -qxF "Exec=\"$NOTAVO\"" "$ENTRY" || fail "autostart entry runs: $(grep Exec "$ENTRY")"
xdotool key space
eventually test ! -e "$ENTRY" || fail "autostart entry not removed"

xdotool key Escape
eventually settings_closed || fail "Escape did not close Settings"
# The first row is now "do it": a click on it and Alt+F complete it.
xdotool mousemove 150 342 click 1
xdotool key alt+f
eventually sql_is "SELECT group_concat(item) FROM liste WHERE status = 2" "do it" \
    || fail "the first row was not the urgent task"
stop_notavo || fail "second run did not end cleanly"

# Both choices are kept: the tab at the left edge, the list by priority.
start_notavo
eventually at 16x72 "0,290" || fail "tab not at the left edge after a restart"
xdotool mousemove 8 326 click 1
eventually at 300x550 "0,265" || fail "panel did not slide in at the left edge"
xdotool mousemove 150 342 click 1
xdotool key alt+f
eventually sql_is "SELECT group_concat(item) FROM liste WHERE status = 2 ORDER BY id" "plan it,do it" \
    || fail "the list is not sorted by priority after a restart"
stop_notavo || fail "third run did not end cleanly"

# An upgrade replaces the program while it runs: it can no longer name
# itself, so ticking the box says so and writes no entry.
cp -a "$PROGRAM_DIR" "$WORK/program"
NOTAVO="$WORK/program/Notavo"
start_notavo
rm "$NOTAVO"
xdotool mousemove 8 326 click 1
eventually at 300x550 "0,265" || fail "panel did not slide in for the last run"
xdotool key alt+p
eventually settings_shown || fail "Alt+P did not open Settings in the last run"
xdotool key Tab Tab Tab Tab Tab space
error_box() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Notavo$' 2>/dev/null); do
        xdotool getwindowgeometry "$id" | grep -qE 'Geometry: (72x16|16x72|300x550)$' || return 0
    done
    return 1
}
no_error_box() { ! error_box; }
eventually error_box || fail "no error box for the replaced program"
[[ ! -e "$ENTRY" ]] || fail "an entry was written for the replaced program: $(cat "$ENTRY")"
xdotool key Return
eventually no_error_box || fail "the error box did not close"
stop_notavo || fail "the replaced program did not end cleanly"
echo "e2e settings: 1 passed, 0 failed"
