#!/usr/bin/env bash
# Starts the real program under an X11 window manager that frames windows with a title bar and
# checks that each window's whole frame is centred, within 2 pixels, on the work area from the
# moment it appears:
# - on one monitor: the main window; the About window at each opening, even after the user moved
#   the previous one; fluxbox only: its window menu's Maximize leaves the window as it was;
# - on two monitors: the main window on the monitor under the pointer; the About window and the
#   message box (which Qt places over the main window) on the main window's monitor, wherever
#   the pointer is;
# - at scale 2, a window taller than its monitor keeps its title bar on the monitor.
#   window_manager_test.sh WM PROGRAM CLOSE_WINDOW     (inside an X server with no manager)
# WM is openbox, kwin, metacity, marco, fluxbox or xfwm4 (under dbus-run-session).
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=x11_windows.sh
source "$(dirname "$0")/x11_windows.sh"
# shellcheck source=window_managers.sh
source "$(dirname "$0")/window_managers.sh"

wm=$1
program=$2
close_window=$3
need_tools xdotool xprop xwininfo xrandr
[[ $wm != fluxbox ]] || need_tools fluxbox-remote

# shellcheck disable=SC2034  # ended at exit by name
pid='' wm_pid='' keeper_pid=''
scratch_folder_ending pid wm_pid keeper_pid
on_fail() {
    echo "--- $wm's output:" >&2
    tail -n 20 "$work/wm.log" >&2
    [[ -z ${E2E_KEEP_SHOTS:-} ]] || import -window root "$E2E_KEEP_SHOTS/$wm-failure.png"
}
shot() { [[ -z ${E2E_KEEP_SHOTS:-} ]] || import -window root "$E2E_KEEP_SHOTS/$wm-$1.png"; }

# The server starts afresh when its last client leaves; one that stays keeps the monitors made
# below.
xprop -root -spy _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 &
# shellcheck disable=SC2034  # ended at exit by name
keeper_pid=$!

start_window_manager "$wm" "$work"

# The work area of one monitor as "X Y W H": _NET_WORKAREA where set, else the screen.
one_monitor_area() {
    local area
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.* = //p' | cut -d, -f1-4 | tr -d ' ')
    [[ -n $area ]] || area=$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { print 0, 0, w, $2 }')
    echo "${area//,/ }"
}

# Whether frame "X Y W H" has its centre within 2 pixels of work area "X Y W H" along the axes
# named (xy, x or y).
centred_on() {
    local axes=$1 fx fy fw fh ax ay aw ah dx dy
    read -r fx fy fw fh <<<"$2"
    read -r ax ay aw ah <<<"$3"
    # Twice the offset of the frame's centre from the area's.
    dx=$((2 * (fx - ax) + fw - aw))
    dy=$((2 * (fy - ay) + fh - ah))
    [[ $axes == y ]] || ((dx >= -4 && dx <= 4)) || return 1
    [[ $axes == x ]] || ((dy >= -4 && dy <= 4)) || return 1
}

# Samples a newly visible window's frame for half a second: every sample must be the same frame,
# centred on the work area (a window moved after it appears jumps in front of the user).
expect_centred_from_the_start() {
    local id=$1 name=$2 area=$3 frame first=
    wait_until 5 "$name got no frame from $wm" framed "$id"
    for _ in $(seq 10); do
        frame=$(frame_of "$id")
        [[ -z $first ]] && first=$frame
        [[ $frame == "$first" ]] || fail "$name moved after it appeared: $first, then $frame"
        sleep 0.05
    done
    centred_on xy "$first" "$area" || fail "$name: frame $first is not centred on $area"
    echo "$name: frame $first, centred on $area"
}

# Starts the program with the pointer at X Y and sets $main to its window.
start_program() {
    xdotool mousemove "$1" "$2"
    shift 2
    env "$@" "$program" &
    pid=$!
    wait_until 10 "the main window did not appear" eval '[[ -n $(visible_windows) ]]'
    main=$(visible_windows | head -n 1)
}

close_program() {
    "$close_window" "$main"
    reap "$pid" 10
    pid=
    ((exit_status == 0)) || fail "exit status $exit_status"
}

# Opens the About window from the keyboard and sets $about.
open_about() {
    local before
    xdotool windowfocus --sync "$main"
    before=$(visible_windows | wc -l)
    xdotool key alt+h
    wait_until 5 "Alt+H opened no menu" eval '(($(visible_windows | wc -l) > before))'
    xdotool key a
    wait_until 5 "Alt+H, A opened no About window" eval '[[ -n $(about_window) ]]'
    about=$(about_window)
}

area=$(one_monitor_area)
start_program 300 300
expect_centred_from_the_start "$main" "main window" "$area"
main_frame=$(frame_of "$main")
shot main

for opening in 1 2; do
    open_about
    expect_centred_from_the_start "$about" "About window, opening $opening" "$area"
    ((opening == 2)) || shot about
    # The user drags it away; the next opening must be centred again.
    xdotool windowmove "$about" 40 60
    wait_until 5 "the About window was not moved" eval \
        'read -r x y _ < <(client_of "$about"); ((x < 200 && y < 200))'
    xdotool key Return
    wait_until 5 "Enter did not close the About window" eval '[[ -z $(about_window) ]]'
done

if [[ $wm == fluxbox ]]; then
    # One command after the other: once the workspace has its new name, Maximize has been done.
    xdotool windowfocus --sync "$main"
    fluxbox-remote "MacroCmd {Maximize} {SetWorkspaceName maximised}"
    wait_until 5 "fluxbox did not run Maximize" \
        eval 'xprop -root _NET_DESKTOP_NAMES | grep -q "\"maximised\""'
    wait_until 5 "Maximize changed the window: $(frame_of "$main"), not $main_frame" \
        eval '[[ $(frame_of "$main") == "$main_frame" ]] &&
              ! xprop -id "$main" _NET_WM_STATE | grep -q MAXIMIZED'
    echo "Maximize: the window stays at $main_frame"
fi
close_program

# Two monitors side by side, of different sizes, A the primary; Qt 6 reads RandR 1.5 monitors.
# With more than one monitor Qt takes each monitor whole as its work area, since _NET_WORKAREA
# is one rectangle for them all.
monitor_a="0 0 800 600"
monitor_b="800 0 480 1024"
xrandr --setmonitor A 800/211x600/158+0+0 screen >/dev/null
xrandr --setmonitor B 480/127x1024/270+800+0 none >/dev/null
[[ $(xrandr --listmonitors | head -n 1) == "Monitors: 2" ]] ||
    fail "the display could not be split into two monitors: $(xrandr --listmonitors)"

start_program 1000 500
expect_centred_from_the_start "$main" "main window on monitor B" "$monitor_b"
shot two-monitors
# The pointer goes to the other monitor: the About window belongs with the main window.
xdotool mousemove 100 100
for opening in 1 2; do
    open_about
    expect_centred_from_the_start "$about" "About window on monitor B, opening $opening" \
        "$monitor_b"
    xdotool key Return
    wait_until 5 "Enter did not close the About window" eval '[[ -z $(about_window) ]]'
done

# A year that is not a number: the message box opens over the main window.
xdotool windowfocus --sync "$main"
before=$(visible_windows | wc -l)
xdotool key ctrl+a
xdotool type x
xdotool key Tab Tab Tab space
wait_until 5 "表示 with a wrong year opened no message box" \
    eval '(($(visible_windows | wc -l) > before))'
box=$(visible_windows | grep -vx "$main" | head -n 1)
wait_until 5 "the message box got no frame from $wm" framed "$box"
read -r mx my mw mh < <(frame_of "$box")
read -r bx by bw bh <<<"$monitor_b"
((mx >= bx && my >= by && mx + mw <= bx + bw && my + mh <= by + bh)) ||
    fail "message box ${mw}x${mh}+${mx}+${my} is not on the main window's monitor, $monitor_b"
echo "message box: frame $mx $my $mw $mh, on monitor B"
shot message
xdotool key Return
wait_until 5 "Enter did not close the message box" eval '(($(visible_windows | wc -l) == before))'
close_program

# At scale 2 the 704 x 672 window is taller than monitor A: its frame starts at the top of the
# monitor, centred across it.
start_program 400 300 QT_SCALE_FACTOR=2
wait_until 5 "the large window got no frame from $wm" framed "$main"
frame=$(frame_of "$main")
read -r _ fy _ <<<"$frame"
((fy >= 0 && fy <= 2)) || fail "large window: frame $frame does not start at the top of $monitor_a"
centred_on x "$frame" "$monitor_a" || fail "large window: frame $frame is not centred across $monitor_a"
echo "large window: frame $frame, from the top of monitor A"
shot large
close_program
echo "program under $wm: passed"
