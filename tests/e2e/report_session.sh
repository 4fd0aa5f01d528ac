#!/bin/sh
# Started by a compositor as its session's program: writes the session's
# DISPLAY, WAYLAND_DISPLAY and XAUTHORITY into the file named by the first
# argument, then waits until the test ends the session.
printf '%s\n' "$DISPLAY" "$WAYLAND_DISPLAY" "$XAUTHORITY" >"$1.part"
mv "$1.part" "$1"
exec sleep 600
