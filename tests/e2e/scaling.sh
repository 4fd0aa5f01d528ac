#!/usr/bin/env bash
# Qt's scaling at 125 %, 150 % and 200 % (QT_SCALE_FACTOR) on a 3840x2160
# screen: the tab and the panel take that many more physical pixels, and a
# screenshot of the slid-in panel shows its rounded lower corners cut out, its
# border along the bottom and a blended rim between the two.
source "$(dirname "$0")/lib.sh"
XVFB_SIZE=3840x2160 start_xvfb
export LANG=en_US.UTF-8
mkdir -p "$USER_DIR"
printf '[Configuration]\r\nLangue=en\r\nfirsthelp=false\r\nbackgroundcolor=clWhite\r\n' >"$USER_DIR/config.ini"

# "r g b" of a screen pixel, read from the screenshot of the panel's area,
# whose corner is at $shot_left,$shot_top.
rgb() {
    convert "$1" -crop "1x1+$(($2 - shot_left))+$(($3 - shot_top))" -depth 8 txt:- |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p'
}
# The window of the program with the given physical size.
sized_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Notavo$' 2>/dev/null); do
        [[ "$(LC_ALL=C xwininfo -id "$id" | sed -n 's/ *Width: *//p')x$(LC_ALL=C xwininfo -id "$id" | sed -n 's/ *Height: *//p')" == "$1" ]] && { echo "$id"; return 0; }
    done
    return 1
}

for factor in 1.25 1.5 2; do
    export QT_SCALE_FACTOR=$factor
    scaled() { awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d", v * f + 0.5 }'; }
    tab_size="$(scaled 72)x$(scaled 16)"
    panel_size="$(scaled 300)x$(scaled 550)"
    "$NOTAVO" >"$WORK/notavo.out" 2>&1 &
    NOTAVO_PID=$!
    tab_found() { tab=$(sized_window "$tab_size"); }
    wait_until 20 tab_found || fail "no $tab_size tab at $factor"
    read -r x y <<<"$(LC_ALL=C xwininfo -id "$tab" | sed -n 's/ *Absolute upper-left [XY]: *//p' | tr '\n' ' ')"
    xdotool mousemove $((x + 10)) $((y + 5)) click 1
    panel_found() { panel=$(sized_window "$panel_size"); }
    eventually panel_found || fail "no $panel_size panel at $factor"
    sleep 0.5
    shot="$WORK/scaled-$factor.png"
    read -r left top <<<"$(LC_ALL=C xwininfo -id "$panel" | sed -n 's/ *Absolute upper-left [XY]: *//p' | tr '\n' ' ')"
    shot_left=$left
    shot_top=$top
    import -window root -crop "$(scaled 300)x$(scaled 550)+$shot_left+$shot_top" +repage "$shot"
    right=$((left + $(scaled 300) - 1))
    bottom=$((top + $(scaled 550) - 1))
    radius=$(scaled 14)
    # The outermost corner pixels lie outside the window: the screen's black.
    [[ "$(rgb "$shot" "$left" "$bottom")" == "0 0 0" ]] || fail "lower left corner not cut at $factor"
    [[ "$(rgb "$shot" "$right" "$bottom")" == "0 0 0" ]] || fail "lower right corner not cut at $factor"
    # Inside the arc, the panel's own white.
    [[ "$(rgb "$shot" $((left + radius)) $((bottom - radius)))" == "255 255 255" ]] || fail "inside of the corner at $factor"
    # The bottom edge is the border, darker than the panel and not black.
    read -r red _ _ <<<"$(rgb "$shot" $(((left + right) / 2)) "$bottom")"
    ((red > 0 && red < 200)) || fail "no border along the bottom at $factor (red $red)"
    # Along the diagonal of the corner, from outside in: black, then at least
    # one pixel blended between black and the border, before the panel.
    blended=0
    for ((d = 0; d < radius; d++)); do
        read -r red _ _ <<<"$(rgb "$shot" $((left + d)) $((bottom - d)))"
        ((red > 0 && red < 255)) && blended=$((blended + 1))
    done
    ((blended >= 1)) || fail "no rim along the corner's arc at $factor"
    stop_notavo || fail "the program did not end cleanly at $factor"
done
echo "e2e scaling: 1 passed, 0 failed"
