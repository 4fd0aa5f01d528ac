#!/usr/bin/env bash
# A small laptop screen at 150 %: 1366x768 under Xfwm4 with QT_SCALE_FACTOR=1.5,
# which Qt measures as 910x512, lower than the panel's 550 pixels. At each edge
# the tab and the slid-in panel lie on the screen, the panel as high as the
# screen holds beside the tab, and a click on the tab slides it out again.
source "$(dirname "$0")/lib.sh"
export LANG=en_US.UTF-8 QT_SCALE_FACTOR=1.5
XVFB_SIZE=1366x768 start_desktop xfwm4
mkdir -p "$USER_DIR"

# "x y width height" of a window on the screen.
extent() {
    LC_ALL=C xwininfo -id "$1" |
        sed -n -e 's/ *Absolute upper-left [XY]: *//p' -e 's/ *Width: *//p' -e 's/ *Height: *//p' |
        tr '\n' ' '
}
# Qt measures the 1366 pixels as 911 (910.67 rounded): at the right edge a
# window may reach half a logical pixel, one screen pixel, beyond.
on_screen() {
    local x y w h
    read -r x y w h <<<"$(extent "$1")"
    ((x >= 0 && y >= 0 && x + w <= 1367 && y + h <= 768))
}

# Edge, the tab's size, the slid-in panel's size (physical pixels).
for run in "weTop 108x24 450x744" "weBottom 108x24 450x744" "weRight 24x108 450x768"; do
    read -r edge tab_size panel_size <<<"$run"
    printf '[Configuration]\r\nLangue=en\r\nfirsthelp=false\r\nposition=%s\r\n' "$edge" >"$USER_DIR/config.ini"
    # Started as start_notavo does, whose wait looks for the tab at 100 %.
    "$NOTAVO" >"$WORK/notavo.out" 2>&1 &
    NOTAVO_PID=$!
    wait_for_journal "Fenêtres créées, lancement"
    tab_found() { tab=$(window_of_size "$tab_size"); }
    wait_until 10 tab_found || fail "$edge: no $tab_size tab"
    eventually on_screen "$tab" || fail "$edge: the slid-out tab at $(extent "$tab") is off the screen"
    "$NOTAVO" --show || fail "$edge: --show failed"
    panel_found() { panel=$(window_named '^Notavo$' "$panel_size") && [[ "$(map_state "$panel")" == IsViewable ]]; }
    eventually panel_found || fail "$edge: no $panel_size panel"
    eventually on_screen "$panel" || fail "$edge: the panel at $(extent "$panel") is off the screen"
    eventually on_screen "$tab" || fail "$edge: the tab beside the panel at $(extent "$tab") is off the screen"
    read -r x y w h <<<"$(extent "$tab")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    eventually mapped_as ! "$panel" IsViewable || fail "$edge: a click on the tab did not slide the panel out"
    stop_notavo || fail "$edge: the program did not end the orderly way"
done
echo "e2e smallscreen: 1 passed, 0 failed"
