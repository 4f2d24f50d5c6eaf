# A private X server for the scripts that show the real window. Sourced.
#
# start_xserver [WIDTHxHEIGHT] starts Xvfb (1280x1024 unless told) on a
# display number that the server picks itself (-displayfd), so other X
# servers on the machine never collide with it; Xvfb writes the number only once it accepts clients, so no sleep
# is needed. It exports DISPLAY. stop_xserver ends the server and waits for
# it; a script calls it from its EXIT trap.

xserver_pid=""

start_xserver() {
    local size=${1:-1280x1024} fifo number=""
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xserver_pid=$!
    # Opening the FIFO waits for Xvfb's end of it; an Xvfb that cannot
    # start closes it at once, and one that never answers times out.
    read -r -t 20 number <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$number" ]; then
        echo "${0##*/}: the X server (Xvfb) did not start" >&2
        stop_xserver
        return 1
    fi
    export DISPLAY=:$number
}

stop_xserver() {
    if [ -n "$xserver_pid" ]; then
        kill "$xserver_pid" 2>/dev/null || true
        wait "$xserver_pid" 2>/dev/null || true
        xserver_pid=""
    fi
}

# start_window_manager starts openbox on the X server and waits up to 10 s
# until it manages windows (it names itself on the root window). Sets
# window_manager_pid; stop_window_manager ends it.
window_manager_pid=""
start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    window_manager_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$window_manager_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "${0##*/}: the window manager (openbox) did not start" >&2
    return 1
}

stop_window_manager() {
    stop_process "$window_manager_pid"
    window_manager_pid=""
}

# start_window DIR TITLE COMMAND...: starts COMMAND in DIR on the X
# server with Qt's X11 platform, and waits up to 10 s for its visible window
# whose title is TITLE. Sets window_pid and window_id; fails when no window
# appears (window_pid stays set, for the EXIT trap to stop).
window_pid=""
window_id=""
start_window() {
    local dir=$1 title=$2
    shift 2
    (cd "$dir" && QT_QPA_PLATFORM=xcb exec "$@" >/dev/null 2>&1) &
    window_pid=$!
    window_id=""
    for _ in $(seq 100); do
        window_id=$(xdotool search --all --onlyvisible --pid "$window_pid" --name "^$title\$" 2>/dev/null |
            head -n 1) || true
        [ -n "$window_id" ] && return 0
        sleep 0.1
    done
    echo "${0##*/}: $* showed no window \"$title\"" >&2
    return 1
}

# stop_process PID: ends a program the script started, and reaps it.
stop_process() {
    if [ -n "${1:-}" ]; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}

# Signals end the script through its EXIT trap as well.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
