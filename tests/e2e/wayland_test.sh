#!/usr/bin/env bash
# Runs the real program natively on Wayland, in a weston nested in the X server (weston's X11
# backend, pixman renderer), and drives it through weston's window with xdotool: weston hands
# the keys and clicks to its focused client. Shots of weston's window show the windows, which
# are found by their green grounds: 352 x 316 below the main window's rules, 230 x 127 for the
# About window.
#   wayland_test.sh PROGRAM      (inside an X server with no window manager, run_with_xvfb.sh)
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=pixels.sh
source "$(dirname "$0")/pixels.sh"

program=$1
for tool in weston xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

work=$(mktemp -d)
pid=
weston_pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

on_fail() {
    echo "--- program's standard error:" >&2
    cat "$work/program.err" >&2 || true
    [[ -z ${E2E_KEEP_SHOTS:-} ]] || cp "$work/shot.png" "$E2E_KEEP_SHOTS/wayland-failure.png" || true
}

# weston's runtime directory must be private to the user.
runtime="$work/runtime"
mkdir -m 0700 "$runtime"
socket=tokimekuri-test
# No panel and no animations, so that a window's picture settles at once; a plain background.
cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0

[shell]
background-color=0xff204060
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
EOF
XDG_RUNTIME_DIR=$runtime weston --config="$work/weston.ini" --backend=x11-backend.so \
    --use-pixman --width=800 --height=600 --socket=$socket >"$work/weston.log" 2>&1 &
weston_pid=$!
output=
for _ in $(seq 100); do
    output=$(xdotool search --class 'Weston Compositor' 2>/dev/null | head -n 1 || true)
    [[ -n $output && -S $runtime/$socket ]] && break
    sleep 0.1
done
[[ -n $output && -S $runtime/$socket ]] || { cat "$work/weston.log" >&2; fail "weston did not start"; }
# Keys go to the X window under the pointer: weston's.
xdotool mousemove --window "$output" 400 20

shot() { import -window "$output" "$work/shot.png"; }

# The green grounds in the last shot, one "WxH+X+Y" a line.
grounds() {
    convert "$work/shot.png" -fill black +opaque 'rgb(0,192,0)' -fill white -opaque 'rgb(0,192,0)' \
        -define connected-components:verbose=true -define connected-components:area-threshold=2000 \
        -connected-components 8 null: | awk '/srgb\(255,255,255\)/ { print $2 }'
}

# Takes shots until the main window shows its ground, alone (1) or with the About window (2),
# and sets cx, cy to the main window's client origin and ax, ay to the About window's.
find_windows() {
    local want=$1 list main about
    for _ in $(seq 100); do
        shot
        list=$(grounds)
        main=$(grep -m1 '^352x316+' <<<"$list" || true)
        about=$(grep -m1 '^230x12[0-9]+' <<<"$list" || true)
        if [[ -n $main ]] && { [[ $want == 1 && -z $about ]] || [[ $want == 2 && -n $about ]]; }; then
            IFS='+' read -r _ cx cy <<<"$main"
            cy=$((cy - 2))  # the two rules under the menu bar are not green
            if [[ -n $about ]]; then IFS='+' read -r _ ax ay <<<"$about"; fi
            return 0
        fi
        sleep 0.1
    done
    fail "expected $want window(s) of their own size, found: $(tr '\n' ' ' <<<"$list")"
}

# The top of the main window's frame: the first row above its client area, in the frame's
# left border, that is no longer the light grey of Qt's decorations.
frame_top() {
    local x=$((cx - 2)) y colour
    for ((y = cy - 1; y > 0; --y)); do
        colour=$(convert "$work/shot.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" \
            -crop "1x1+$x+$y" info:)
        IFS=',' read -r r g b <<<"$colour"
        ((r > 180 && g > 180 && b > 180)) || { echo $((y + 1)); return; }
    done
    echo 0
}

# Number of pixels of a colour class in a box of the main window's client area.
count_pixels() { count_class "$work/shot.png" "$1" "$(($2 + cx))" "$(($3 + cy))" "$4" "$5"; }

# A hash of the main window's client area in the last shot.
client_pixels() { convert "$work/shot.png" -crop "352x318+$cx+$cy" +repage rgb:- | md5sum; }

# Types a date into the three boxes, starting in the year box, and presses 表示 with Space;
# waits until the client area changes, cell $4 shows $5 and cell $6 shows no ink.
show_date() {
    local field n before
    shot
    before=$(client_pixels)
    for field in "$1" "$2" "$3"; do
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$field"
        xdotool key Tab
    done
    xdotool key space
    for _ in $(seq 50); do
        shot
        # shellcheck disable=SC2046
        n=$(count_pixels "$5" $(cell_box "$4"))
        # shellcheck disable=SC2046
        if [[ $(client_pixels) != "$before" ]] && ((n >= 5)) &&
            (($(count_pixels ink $(cell_box "$6")) == 0)); then
            return 0
        fi
        sleep 0.1
    done
    fail "after $1-$2-$3 cell $4 never showed $5 alone"
}

expect_running() {
    kill -0 "$pid" 2>/dev/null || { pid=; fail "the program ended after $1"; }
}

# After a state request the main window must draw again: a window that answers the compositor
# wrongly is ended at its next frame. Tab and Shift+Tab move the focus there and back.
redraw_main() {
    xdotool key Tab shift+Tab
    sleep 1
}

XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket "$program" 2>"$work/program.err" &
pid=$!
find_windows 1
[[ -z $(xdotool search --pid "$pid" 2>/dev/null || true) ]] ||
    fail "the program made X11 windows, though a Wayland display was named"

# A click on the bare ground gives the window the keyboard; the focus is in the year box.
xdotool mousemove --window "$output" $((cx + 3)) $((cy + 310)) click 1
# August 1998 starts on Saturday: "1" alone in the first row, blue.
show_date 1998 8 1 6 blue 5
echo "typing a date and 表示 redraw"

# Alt+H then A opens the About window; Enter presses its OK.
xdotool key alt+h
sleep 0.3
xdotool key a
find_windows 2
echo "Alt+H, A opens the About window"
# The maximise button of its title bar leaves it open at its size.
xdotool mousemove --window "$output" $((ax + 193)) $((ay - 15)) click 1
sleep 0.3
xdotool mousemove --window "$output" $((ax + 116)) $((ay + 108))  # hovering OK redraws it
sleep 1
expect_running "the About window's maximise button"
find_windows 2
xdotool key Return
find_windows 1

# Maximise and full-screen requests to the main window: weston's own keys and the maximise
# button of Qt's decorations; a double click on the title too. Each leaves the window running
# at its size.
xdotool key super+shift+m
redraw_main
expect_running "Super+Shift+M"
find_windows 1
xdotool key super+shift+f
redraw_main
expect_running "Super+Shift+F"
find_windows 1
top=$(frame_top)
((top > 0 && cy - top > 30 && cy - top < 90)) || fail "no title bar found above the window ($top)"
xdotool mousemove --window "$output" $((cx + 315)) $((top + 15)) click 1
redraw_main
expect_running "the maximise button"
find_windows 1
top=$(frame_top)
xdotool mousemove --window "$output" $((cx + 176)) $((top + 15)) click --repeat 2 --delay 80 1
redraw_main
expect_running "a double click on the title"
find_windows 1
echo "maximise requests leave the window running at its size"

# It still takes the keyboard: February 2000 starts on Tuesday, "6" in Sunday's cell 7.
xdotool mousemove --window "$output" $((cx + 40)) $((cy + 36)) click 1  # into the year box
show_date 2000 2 29 7 red 0

# The close button of the title bar ends the program with status 0.
top=$(frame_top)
xdotool mousemove --window "$output" $((cx + 338)) $((top + 15)) click 1
reap "$pid" 10
status=$exit_status
pid=
((status == 0)) || fail "exit status $status"
! grep -qi "protocol error" "$work/program.err" || fail "a Wayland protocol error was reported"
echo "program on Wayland: passed"
