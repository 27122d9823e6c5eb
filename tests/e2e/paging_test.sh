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

desktop=$1
program=$2
need_tools xdotool import convert date

# The date MONTHS months after YEAR-MONTH-DAY, its day shortened to the new month's last day, as
# "YEAR MONTH DAY".
#   add_months YEAR MONTH DAY MONTHS
add_months() {
    local index=$(($1 * 12 + $2 - 1 + $4)) year month last
    year=$((index / 12)) month=$((index % 12 + 1))
    last=$(date -d "$(printf '%04d-%02d-01' "$year" "$month") +1 month -1 day" +%-d)
    echo "$year $month $(($3 < last ? $3 : last))"
}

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
    today=$(date +'%Y %-m %-d')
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
    today=$(date +'%Y %-m %-d')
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

# Waits until the window's picture has held still over two shots, differing from BEFORE unless
# BEFORE is empty, and sets $now to it.
#   settled_picture BEFORE WHAT
settled_picture() {
    local previous=
    for _ in $(seq 200); do
        now=$(picture)
        [[ $now != "$1" && $now == "$previous" ]] && return 0
        previous=$now
        sleep 0.1
    done
    fail "the window did not settle on a new picture after $2"
}

# Types YEAR MONTH DAY into the boxes, from 表示 round to the year box, presses 表示 with Space
# (the focus is back on it) and sets $now to the new picture, kept as NAME.
#   press NAME YEAR MONTH DAY
press() {
    local name=$1 field typed
    shift
    xdotool key Tab
    for field in "$@"; do
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$field"
        xdotool key Tab
    done
    settled_picture "" "typing $*"
    typed=$now
    xdotool key space
    settled_picture "$typed" "a press of $*"
    keep "$name"
}

# Whether a new shot of the window is the picture PICTURE.
shows() { [[ $(picture) == "$1" ]]; }

# Does ACTION and waits until the window shows PICTURE, that of a press of DATE; keeps the shot
# as NAME.
#   expect_press_of NAME PICTURE DATE WHAT ACTION [ARG...]
expect_press_of() {
    local name=$1 picture=$2 date=$3 what=$4
    shift 4
    "$@"
    wait_until 10 "$what does not show what a press of $date shows" shows "$picture"
    keep "$name"
    echo "$what shows $date as a press does"
}

# Today's date and those 13 and 14 months on, as presses show them.
read -r year month day <<<"$today"
read -r year13 month13 day13 < <(add_months "$year" "$month" "$day" 13)
read -r year14 month14 day14 < <(add_months "$year13" "$month13" "$day13" 1)

# The focus from the year box to 表示, and the pointer to rest beside it: the start-up picture.
point_in_window 40 36
xdotool click 1
xdotool key Tab Tab Tab
point_in_window 300 300
settled_picture "" "start-up"
start_up=$now
keep start-up

press later13 "$year13" "$month13" "$day13"
later13=$now
press later14 "$year14" "$month14" "$day14"
later14=$now
expect_press_of today "$start_up" "today, $year-$month-$day" "Ctrl+Home after another date" \
    xdotool key ctrl+Home
expect_press_of page-down-13 "$later13" "$year13-$month13-$day13" "Page Down x13 from today" \
    xdotool key --delay 50 --repeat 13 Next
expect_press_of wheel "$later14" "$year14-$month14-$day14" "a wheel notch down" \
    xdotool click 5

press 2023-02-28 2023 2 28
year_back=$now
press 2024-02-25 2024 2 25
day25=$now
press 2024-02-29 2024 2 29
expect_press_of ctrl-page-up "$year_back" 2023-02-28 "Ctrl+Page Up from 2024-02-29" \
    xdotool key ctrl+Prior
press 2024-02-29-again 2024 2 29
# February 2024 starts on Thursday (cell 4): the 25th is in cell 28. The pointer comes back to
# rest after the click.
click_day() {
    read -r x y _ < <(cell_box 28)
    point_in_window $((x + 12)) $((y + 12))
    xdotool click 1
    point_in_window 300 300
}
expect_press_of click-25 "$day25" 2024-02-25 "a click on the 25th of February 2024" click_day
echo "paging on $desktop: passed"
