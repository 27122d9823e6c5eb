#!/usr/bin/env bash
# Leafs through the real program's calendar with real X events, as a user does, under metacity
# (X11) or natively on weston's desktop nested in the X server (Wayland): Page Down x13 from
# today, Ctrl+Home back to today, a wheel notch down, Ctrl+Page Up from 2024-02-29 and a click
# on the 25th. Each must leave the window pixel for pixel as a press of 表示 on the date it
# should show leaves it: the boxes, the weekday, the grid and the sign. The clock cannot be set,
# so the dates that follow today's are computed from `date`. The focus stays on 表示 throughout
# and the pointer rests on the window's green ground beside it, where nothing changes its look.
#   paging_test.sh metacity PROGRAM      (inside an X server with no manager)
#   paging_test.sh weston PROGRAM        (the same)
# With E2E_KEEP_SHOTS=DIR, the window after each step is kept there as DESKTOP-STEP.png.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=pixels.sh
source "$(dirname "$0")/pixels.sh"
# shellcheck source=leafing.sh
source "$(dirname "$0")/leafing.sh"

desktop=$1
program=$2
need_tools xdotool import convert date

if [[ $desktop == metacity ]]; then
    # shellcheck source=x11_windows.sh
    source "$(dirname "$0")/x11_windows.sh"
    # shellcheck source=window_managers.sh
    source "$(dirname "$0")/window_managers.sh"
    # shellcheck disable=SC2034  # ended at exit by name
    pid='' wm_pid=''
    scratch_folder_ending pid wm_pid
    on_fail() {
        echo "--- metacity's output:" >&2
        tail -n 20 "$work/wm.log" >&2
        [[ -z ${E2E_KEEP_SHOTS:-} ]] || cp "$work/window.png" "$E2E_KEEP_SHOTS/$desktop-failure.png"
    }
    start_window_manager metacity "$work"
    start_day=$(date +'%Y %-m %-d')
    "$program" &
    pid=$!
    wait_until 10 "the main window did not appear" eval '[[ -n $(visible_windows) ]]'
    main=$(visible_windows | head -n 1)
    wait_until 5 "metacity gave the main window no frame" framed "$main"
    read -r _ _ _ height < <(client_of "$main")
    menu_height=$((height - 318))
    ((menu_height > 10 && menu_height < 60)) || fail "window height $height leaves no menu bar"
    # Moves the pointer to X, Y of the main window's client area.
    point_in_window() { xdotool mousemove --window "$main" "$1" "$(($2 + menu_height))"; }
    # The main window as it is now, menu bar and client area, in window.png.
    window_shot() { import -window "$main" "$work/window.png"; }
elif [[ $desktop == weston ]]; then
    # shellcheck source=nested.sh
    source "$(dirname "$0")/nested.sh"
    prepare_weston_test paging
    start_weston
    start_day=$(date +'%Y %-m %-d')
    XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket env -u DISPLAY "$program" \
        2>"$work/program.err" &
    pid=$!
    find_windows 1
    point_in_window() { point_at $((cx + $1)) $((cy + $2)); }
    # The main window's client area as weston shows it now, with weston's pointer, in window.png.
    window_shot() {
        shot
        convert "$work/shot.png" -crop "352x318+$cx+$cy" +repage "$work/window.png"
    }
    # What nested.sh's on_fail keeps as the last shot.
    window_shot
else
    echo "unknown desktop: $desktop" >&2
    exit 2
fi

# A hash of the window's pixels in a new shot (a PNG's own bytes carry time stamps).
picture() { window_shot; convert "$work/window.png" -depth 8 rgb:- | md5sum; }

# Keeps the last shot as DESKTOP-NAME.png where E2E_KEEP_SHOTS names a folder.
keep() { [[ -z ${E2E_KEEP_SHOTS:-} ]] || cp "$work/window.png" "$E2E_KEEP_SHOTS/$desktop-$1.png"; }

# The focus from the year box to 表示, and the pointer to rest beside it: the start-up picture.
point_in_window 40 36
xdotool click 1
xdotool key Tab Tab Tab
point_in_window 300 300
settled_picture "" "start-up"
start_up=$now
keep start-up

leaf_through_calendar "$start_up" "$start_day"
echo "paging on $desktop: passed"
