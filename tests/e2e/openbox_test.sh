#!/usr/bin/env bash
# Starts the real program under openbox, a window manager that frames windows with a title bar,
# and checks that each window's whole frame is centred on the screen when it appears, within
# 2 pixels, and never shows elsewhere first: the main window at start and the About window at
# each opening, even after the user moved the previous one.
#   openbox_test.sh PROGRAM CLOSE_WINDOW      (inside an X server with no window manager)
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

program=$1
close_window=$2
for tool in openbox xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

work=$(mktemp -d)
pid=
openbox_pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    [[ -n $openbox_pid ]] && kill "$openbox_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT


root_width=$(xwininfo -root | awk '/Width:/ { print $2 }')
root_height=$(xwininfo -root | awk '/Height:/ { print $2 }')

# openbox with its packaged configuration, but its own runtime and config folders.
XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" openbox >"$work/openbox.log" 2>&1 &
openbox_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { cat "$work/openbox.log" >&2; fail "openbox did not start"; }

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }

# The frame of a client window as "X Y W H": the client's place and size grown by the frame
# extents that the window manager publishes.
frame_of() {
    local id=$1 x y w h extents left right top bottom
    read -r x y < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $4 }
                                            /Absolute upper-left Y/ { print x, $4 }')
    w=$(xwininfo -id "$id" | awk '/Width:/ { print $2 }')
    h=$(xwininfo -id "$id" | awk '/Height:/ { print $2 }')
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    [[ -n $extents ]] || { echo "none"; return; }
    IFS=',' read -r left right top bottom <<<"$extents"
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Samples a newly visible window's frame for a second: every sample must be the same, centred
# frame (a window that is moved after it appears jumps in front of the user).
expect_centred_from_the_start() {
    local id=$1 name=$2 frame first= fx fy fw fh dx dy
    for _ in $(seq 20); do
        frame=$(frame_of "$id")
        [[ $frame != none ]] || { sleep 0.02; continue; }
        [[ -z $first ]] && first=$frame
        [[ $frame == "$first" ]] || fail "$name moved after it appeared: $first, then $frame"
        sleep 0.05
    done
    [[ -n $first ]] || fail "$name got no frame from the window manager"
    read -r fx fy fw fh <<<"$first"
    dx=$((2 * fx + fw - root_width))
    dy=$((2 * fy + fh - root_height))
    # dx, dy are twice the offset of the frame's centre from the screen's.
    ((dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4)) ||
        fail "$name: frame ${fw}x${fh}+${fx}+${fy} is off centre by $((dx / 2)),$((dy / 2))"
    echo "$name: frame ${fw}x${fh}+${fx}+${fy}, centred"
}

"$program" &
pid=$!
main=
for _ in $(seq 200); do
    main=$(visible_windows | head -n 1)
    [[ -n $main ]] && break
    sleep 0.02
done
[[ -n $main ]] || fail "the main window did not appear"
expect_centred_from_the_start "$main" "main window"

for opening in 1 2; do
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key alt+h
    sleep 0.3
    xdotool key a
    about=
    for _ in $(seq 100); do
        about=$(xdotool search --onlyvisible --name 'バージョン情報' 2>/dev/null | head -n 1 || true)
        [[ -n $about ]] && break
        sleep 0.02
    done
    [[ -n $about ]] || fail "Alt+H, A opened no About window"
    expect_centred_from_the_start "$about" "About window, opening $opening"
    # The user drags it away; the next opening must be centred again.
    xdotool windowmove "$about" 20 30
    sleep 0.3
    xdotool key Return
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name 'バージョン情報' >/dev/null 2>&1 || break
        sleep 0.05
    done
done

"$close_window" "$main"
reap "$pid" 10
status=$exit_status
pid=
((status == 0)) || fail "exit status $status"
echo "program under openbox: passed"
