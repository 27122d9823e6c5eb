#!/usr/bin/env bash
# Starts the real program under a window manager that supports the frame request but answers
# it too late, and maps windows where they ask without regard to their gravity (as mutter does
# at times on a busy machine): once the manager names the frame, the main window and the About
# window are moved to have their whole frames centred on the screen, at scale 1 and 2.
#   blind_manager_test.sh PROGRAM CLOSE_WINDOW MANAGER   (inside an X server with no manager)
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=x11_windows.sh
source "$(dirname "$0")/x11_windows.sh"

program=$1
close_window=$2
manager=$3
for tool in xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

pid=
manager_pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    [[ -n $manager_pid ]] && kill "$manager_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

"$manager" &
manager_pid=$!
wait_until 10 "the manager did not start" eval \
    'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { print w, $2 }')

# Whether the window's frame is centred on the screen within 2 pixels; sets `frame`.
frame_centred() {
    local fx fy fw fh
    frame=$(frame_of "$1")
    [[ $frame != none ]] || return 1
    read -r fx fy fw fh <<<"$frame"
    local dx=$((2 * fx + fw - screen_w)) dy=$((2 * fy + fh - screen_h))
    ((dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4))
}

expect_centred() {
    local name=$1 window=$2 deadline=$((SECONDS + 5))
    frame=
    until frame_centred "$window"; do
        ((SECONDS < deadline)) || fail "the frame of the $name (X Y W H: ${frame:-none}) is not \
centred on the $screen_w x $screen_h screen"
        sleep 0.05
    done
    echo "$name: frame $frame, centred"
}

for scale in 1 2; do
    QT_SCALE_FACTOR=$scale "$program" &
    pid=$!
    wait_until 10 "the main window did not appear" eval '[[ -n $(visible_windows) ]]'
    main=$(visible_windows | head -n 1)
    expect_centred "main window at scale $scale" "$main"

    xdotool windowfocus --sync "$main"
    before=$(visible_windows | wc -l)
    xdotool key alt+h
    wait_until 5 "Alt+H opened no menu" eval '(($(visible_windows | wc -l) > before))'
    xdotool key a
    wait_until 5 "Alt+H, A opened no About window" eval '[[ -n $(about_window) ]]'
    expect_centred "About window at scale $scale" "$(about_window)"
    xdotool key Return
    wait_until 5 "Enter did not close the About window" eval '[[ -z $(about_window) ]]'

    "$close_window" "$main"
    reap "$pid" 10
    pid=
    ((exit_status == 0)) || fail "exit status $exit_status"
done
echo "program under a manager blind to gravity: passed"
