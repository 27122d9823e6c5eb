# shellcheck shell=bash
# For end-to-end scripts to source: leafing through the real program's calendar with real X
# events, each step checked against a press of 表示 on the date it should show, pixel for pixel
# (the boxes, the weekday, the grid and the sign). The sourcing script defines
#   picture               a hash of the window's pixels, from a new shot
#   keep NAME             keeps that last shot as NAME, where shots are kept
#   point_in_window X Y   moves the pointer to X, Y of the main window's client area
# and calls leaf_through_calendar with the focus on 表示 and the pointer resting on the window's
# green ground beside it, where nothing changes its look.

# The date MONTHS months after YEAR-MONTH-DAY, its day shortened to the new month's last day, as
# "YEAR MONTH DAY".
#   add_months YEAR MONTH DAY MONTHS
add_months() {
    local index=$(($1 * 12 + $2 - 1 + $4)) year month last
    year=$((index / 12)) month=$((index % 12 + 1))
    last=$(date -d "$(printf '%04d-%02d-01' "$year" "$month") +1 month -1 day" +%-d)
    echo "$year $month $(($3 < last ? $3 : last))"
}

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

# From 表示, types YEAR MONTH DAY into the boxes, presses 表示 with Space (the focus is back on
# it) and sets $now to the new picture, kept as NAME.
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

# February 2024 starts on Thursday (cell 4): the 25th is in cell 28. The pointer comes back to
# rest after the click.
click_the_25th() {
    local x y
    read -r x y _ < <(cell_box 28)
    point_in_window $((x + 12)) $((y + 12))
    xdotool click 1
    point_in_window 300 300
}

# Ctrl+Home after another date comes back to START_UP, the picture of TODAY ("YEAR MONTH DAY");
# Page Down x13 from today, a wheel notch down, Ctrl+Page Up from 2024-02-29 and a click on the
# 25th each show what a press of their date shows.
#   leaf_through_calendar START_UP TODAY
leaf_through_calendar() {
    local start_up=$1 year month day year13 month13 day13 year14 month14 day14
    local later13 later14 year_back day25
    read -r year month day <<<"$2"
    read -r year13 month13 day13 < <(add_months "$year" "$month" "$day" 13)
    read -r year14 month14 day14 < <(add_months "$year13" "$month13" "$day13" 1)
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
    expect_press_of click-25 "$day25" 2024-02-25 "a click on the 25th of February 2024" \
        click_the_25th
}
