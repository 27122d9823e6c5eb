#!/usr/bin/env bash
# Runs the real program on weston's kiosk shell, which shows every window full screen: the
# window shows at its own size, centred, and goes on drawing and taking input. Alt+F4 (the
# module weston_close_key.so) asks it to close.
#   wayland_kiosk_test.sh PROGRAM CLOSE_KEY_MODULE   (inside an X server without a window manager)
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=pixels.sh
source "$(dirname "$0")/pixels.sh"
# shellcheck source=nested.sh
source "$(dirname "$0")/nested.sh"

program=$1
close_key=$(realpath "$2")
prepare_weston_test kiosk

start_weston --shell=kiosk-shell.so --modules="$close_key"
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket env -u DISPLAY "$program" 2>"$work/program.err" &
pid=$!

# The 352 x 336 window (menu bar and client area) centred on the 800 x 600 output, on the
# shell's background.
find_windows 1
((cx == 224 && cy == 150)) || fail "the window's client area is at $cx,$cy, not centred at 224,150"
[[ $(pixel $((cx - 8)) $((cy + 150))) == "32,64,96" && $(pixel $((cx + 360)) $((cy + 150))) == "32,64,96" ]] ||
    fail "the window is not on the shell's background"
echo "the window shows at its own size, centred"

# August 1998 starts on Saturday: "1" alone in the first row, blue.
show_date 1998 8 1 6 blue 5
open_help_menu
xdotool key a
find_windows 2
xdotool key Return
find_windows 1
echo "it draws and takes input: a date, the About window"

point_at $((cx + 176)) $((cy + 200))
xdotool key alt+F4
reap "$pid" 10
status=$exit_status
pid=
((status == 0)) || fail "exit status $status"
echo "program on weston's kiosk shell: passed"
