# Shared steps of the end-to-end tests: a private X server, a fresh per-user
# folder, the real program started and stopped, and its journal read.
set -euo pipefail

PROGRAM_DIR=${PROGRAM_DIR:?PROGRAM_DIR must name the program folder}
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
NOTAVO="$PROGRAM_DIR/Notavo"
WORK=$(mktemp -d)
export APPDATA="$WORK/appdata"
export XDG_RUNTIME_DIR="$WORK/runtime"
export HOME="$WORK/home"
export XDG_CONFIG_HOME="$HOME/.config"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$APPDATA" "$XDG_RUNTIME_DIR" "$HOME" "$WORK/bin"
# The system's "open with the default handler" records what it was asked.
OPENED="$WORK/opened"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$OPENED" >"$WORK/bin/xdg-open"
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"
# The update check goes to a proxy address where nothing listens, so the
# program under test reaches nothing beyond this machine.
export https_proxy=http://127.0.0.1:9 no_proxy= NO_PROXY=
chmod 700 "$XDG_RUNTIME_DIR"
USER_DIR="$APPDATA/Notavo"
JOURNAL="$USER_DIR/Notavo.log"
DATABASE="$USER_DIR/data/liste.db"
XVFB_PID=
NOTAVO_PID=

cleanup() {
    [[ -n "$NOTAVO_PID" ]] && kill -9 "$NOTAVO_PID" 2>/dev/null || true
    stop_wm
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -f "$JOURNAL" ]] && { echo "--- journal:" >&2; tail -n 20 "$JOURNAL" >&2; }
    if [[ -s "$WORK/notavo.out" ]]; then
        # A sanitizer's report starts with the finding; its stack trace alone
        # would fill the tail.
        echo "--- program output (findings, then the end):" >&2
        grep -m 5 -E 'runtime error|ERROR: (Address|Leak)Sanitizer' "$WORK/notavo.out" >&2 || true
        tail -n 20 "$WORK/notavo.out" >&2
    fi
    exit 1
}

# Polls every tenth of a second until the command succeeds, for at most the
# given number of seconds; false when it never did. Its arguments are expanded
# once, so what must be read again each time goes into a function.
wait_until() {
    local tenths=$(($1 * 10)) i
    shift
    for ((i = 0; i < tenths; ++i)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# A file exists and is not empty.
file_filled() { [[ -s "$1" ]]; }
# The journal holds a line containing the text.
journal_says() { grep -qF -- "$1" "$JOURNAL" 2>/dev/null; }
# How many lines of the journal contain the text; more than N of them.
journal_count() {
    local count
    count=$(grep -cF -- "$1" "$JOURNAL" 2>/dev/null) || true
    echo "${count:-0}"
}
journal_count_above() { (( $(journal_count "$1") > $2 )); }
# The process has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }
# The screen tab shows, lying on a top or bottom edge or standing on a side.
tab_shown() { window_of_size 72x16 >/dev/null || window_of_size 16x72 >/dev/null; }

# An X server of our own on a free display, 1920x1080 (or $XVFB_SIZE) at 96 DPI.
start_xvfb() {
    local fd_file="$WORK/display"
    Xvfb -displayfd 3 -screen 0 "${XVFB_SIZE:-1920x1080}x24" -dpi 96 -noreset -nolisten tcp 3>"$fd_file" 2>/dev/null &
    XVFB_PID=$!
    wait_until 10 file_filled "$fd_file" || fail "Xvfb did not start"
    export DISPLAY=":$(tr -d '[:space:]' <"$fd_file")"
}

# Waits (up to 20 s) until the journal holds a line containing the text.
wait_for_journal() {
    wait_until 20 journal_says "$1" || fail "journal never said: $1"
}

# Starts the program, behind the launcher command given as arguments if any
# (a tracer, for example); NOTAVO_PID is the process started.
start_notavo() {
    local created="Fenêtres créées, lancement" before
    # The journal keeps earlier starts' lines: wait for one more.
    before=$(journal_count "$created")
    "$@" "$NOTAVO" >"$WORK/notavo.out" 2>&1 &
    NOTAVO_PID=$!
    wait_until 20 journal_count_above "$created" "$before" || fail "journal never said: $created"
    wait_until 10 tab_shown || fail "the screen tab never showed"
}

# Ends the program with SIGTERM; returns its exit code.
stop_notavo() {
    kill -TERM "$NOTAVO_PID"
    local code=0
    wait "$NOTAVO_PID" || code=$?
    NOTAVO_PID=
    return "$code"
}

# The id of the program's visible window of the given size ("72x16").
window_of_size() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Notavo$' 2>/dev/null); do
        if xdotool getwindowgeometry "$id" | grep -q "Geometry: $1\$"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# The visible window of this title that is not the panel or the tab (the
# window ids in $panel and $tab, where set).
visible_box() {
    local id
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        [[ $id != "${panel:-}" && $id != "${tab:-}" ]] && { echo "$id"; return 0; }
    done
    return 1
}

# "x,y" of a window's top-left corner.
window_position() {
    xdotool getwindowgeometry "$1" | sed -n 's/ *Position: \(-\?[0-9]*\),\(-\?[0-9]*\).*/\1,\2/p'
}

# "r,g,b" of the pixel at x,y inside a window, read from the window itself (the
# root window of a rootless XWayland has no picture).
window_pixel() {
    import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
        sed -n '$s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p'
}

# The red value of a screen pixel (the tabs are grey, so one channel tells).
pixel_red() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*srgb(\([0-9]*\),.*/\1/p'
}

sql() {
    sqlite3 -cmd ".timeout 5000" "$DATABASE" "$1"
}

# ---- Window managers ------------------------------------------------------

WM_PID=

# Starts a window manager on the display ("none" for the bare X server) and
# waits until it manages the screen. Xfwm4, Metacity and KWin talk to a session
# bus; each gets its own through dbus-run-session, which ends with the manager.
start_wm() {
    local wm=$1 command
    case $wm in
        none) return 0 ;;
        openbox) command=(openbox --sm-disable) ;;
        xfwm4) command=(dbus-run-session -- xfwm4 --compositor=off --sm-client-disable) ;;
        metacity) command=(dbus-run-session -- metacity --sm-disable --no-composite) ;;
        kwin) command=(dbus-run-session -- kwin_x11 --replace --no-kactivities) ;;
        *) fail "unknown window manager $wm" ;;
    esac
    # A window manager of the desktop, not of the tests: no accessibility bus,
    # no compositing, the X11 platform for KWin's own Qt.
    NO_AT_BRIDGE=1 GTK_A11Y=none KWIN_COMPOSE=N QT_QPA_PLATFORM=xcb \
        setsid "${command[@]}" >"$WORK/wm.out" 2>&1 &
    WM_PID=$!
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$WM_PID" 2>/dev/null || fail "$wm did not start: $(tail -n 5 "$WORK/wm.out")"
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "$wm never managed the screen"
    # KWin announces itself before it has read its settings; give it the same
    # chance to settle as a desktop gives it at log-in.
    [[ $wm == kwin ]] && sleep 2
    return 0
}

stop_wm() {
    # The manager (or compositor) runs in a session of its own: ending that
    # process group ends it and its private session bus with the services it
    # started, which may still write their settings on the way out.
    [[ -n "$WM_PID" ]] || return 0
    kill -TERM -- "-$WM_PID" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 -- "-$WM_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL -- "-$WM_PID" 2>/dev/null || true
    WM_PID=
}

# A Wayland session of our own, as a desktop starts it: the compositor
# ("mutter" or "kwin_wayland") with XWayland on a 1920x1080 virtual screen (for
# mutter, one virtual monitor of each size in $WAYLAND_MONITORS, side by side,
# the first one primary), in a D-Bus session of its own. The compositor starts a small program that reports
# the session's variables and then waits. DISPLAY, WAYLAND_DISPLAY and
# XAUTHORITY are then set as the session sets them.
start_wayland_session() {
    local report="$WORK/session" command size
    local waiter=(sh "$E2E_DIR/report_session.sh" "$report")
    case $1 in
        mutter)
            command=(mutter --wayland --headless)
            for size in ${WAYLAND_MONITORS:-1920x1080}; do command+=(--virtual-monitor "$size"); done
            command+=(-- "${waiter[@]}") ;;
        kwin_wayland) command=("$(kwin_program)" --virtual --xwayland --width 1920 --height 1080
                               --exit-with-session "${waiter[*]}") ;;
        *) fail "unknown compositor $1" ;;
    esac
    setsid dbus-run-session -- "${command[@]}" >"$WORK/compositor.out" 2>&1 &
    WM_PID=$!
    for _ in $(seq 300); do
        [[ -s "$report" ]] && break
        kill -0 "$WM_PID" 2>/dev/null || fail "$1 did not start: $(tail -n 5 "$WORK/compositor.out")"
        sleep 0.1
    done
    [[ -s "$report" ]] || fail "$1 never started its session: $(tail -n 5 "$WORK/compositor.out")"
    { read -r DISPLAY; read -r WAYLAND_DISPLAY; read -r XAUTHORITY; } <"$report"
    export DISPLAY WAYLAND_DISPLAY XAUTHORITY
    [[ -n "$XAUTHORITY" ]] || unset XAUTHORITY
}

# KWin's executable carries a file capability, which some machines (containers)
# refuse to start; a copy without it runs there.
kwin_program() {
    if kwin_wayland --version >/dev/null 2>&1; then
        command -v kwin_wayland
    else
        cp "$(command -v kwin_wayland)" "$WORK/kwin_wayland"
        echo "$WORK/kwin_wayland"
    fi
}

# Weston's headless compositor with XWayland; its X window manager places X
# windows itself. It starts no program, so its log names the X display.
start_weston() {
    local log="$WORK/weston.log"
    setsid weston --backend=headless-backend.so --xwayland --width=1920 --height=1080 \
        --socket=notavo-weston --log="$log" >"$WORK/compositor.out" 2>&1 &
    WM_PID=$!
    for _ in $(seq 300); do
        grep -q "xserver listening on display" "$log" 2>/dev/null && break
        sleep 0.1
    done
    DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log")
    [[ -n "$DISPLAY" ]] || fail "weston never started XWayland: $(tail -n 5 "$log")"
    export DISPLAY WAYLAND_DISPLAY=notavo-weston
}

# The desktop of a test: a Wayland session of "mutter" or "kwin_wayland", or
# Xvfb under the named X11 window manager ("none" for the bare X server).
start_desktop() {
    case $1 in
        mutter | kwin_wayland) start_wayland_session "$1" ;;
        *) start_xvfb; start_wm "$1" ;;
    esac
}

# The program's top-level window of the given title and size, mapped or not.
window_named() {
    local id
    for id in $(xdotool search --name "$1" 2>/dev/null); do
        if LC_ALL=C xwininfo -id "$id" | grep -q "Width: ${2%x*}\$" && LC_ALL=C xwininfo -id "$id" | grep -q "Height: ${2#*x}\$"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# "IsViewable", "IsUnMapped" or "IsUnviewable".
map_state() {
    LC_ALL=C xwininfo -id "$1" 2>/dev/null | sed -n 's/ *Map State: //p'
}

# "x,y" of a window's top-left corner on the screen, wherever the window
# manager put its frame.
screen_position() {
    local info
    info=$(LC_ALL=C xwininfo -id "$1")
    echo "$(sed -n 's/ *Absolute upper-left X: *//p' <<<"$info"),$(sed -n 's/ *Absolute upper-left Y: *//p' <<<"$info")"
}

# Polls (up to 10 s) until a command succeeds; its arguments are expanded
# once, so what must be read again each time goes into a function such as
# these below.
eventually() {
    wait_until 10 "$@"
}

# The query's result is the text.
sql_is() { [[ "$(sql "$1")" == "$2" ]]; }
# The window's map state is the one given, or (with "!") is not.
mapped_as() { if [[ $1 == "!" ]]; then [[ "$(map_state "$2")" != "$3" ]]; else [[ "$(map_state "$1")" == "$2" ]]; fi; }
# The window's top-left corner on the screen is "x,y".
placed_at() { [[ "$(screen_position "$1")" == "$2" ]]; }

# The window that holds a client window right below the root: the manager's
# frame, or the client itself on the bare X server.
top_level_of() {
    local id=$1 parent
    local root
    root=$(LC_ALL=C xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    while :; do
        parent=$(LC_ALL=C xwininfo -tree -id "$id" | sed -n 's/ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [[ -z "$parent" || $((parent)) == $((root)) ]] && break
        id=$parent
    done
    printf '%d\n' "$id"
}

# True when window a is stacked above window b (xwininfo lists the root's
# children from the top down).
stacked_above() {
    local a b order
    a=$(top_level_of "$1")
    b=$(top_level_of "$2")
    order=$(LC_ALL=C xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | while read -r w; do printf '%d\n' "$w"; done)
    local pa pb
    pa=$(grep -nx "$a" <<<"$order" | cut -d: -f1)
    pb=$(grep -nx "$b" <<<"$order" | cut -d: -f1)
    [[ -n "$pa" && -n "$pb" ]] && ((pa < pb))
}
