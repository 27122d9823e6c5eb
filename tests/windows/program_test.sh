#!/usr/bin/env bash
# The real program under Wine, unpacked from the portable zip as a user would, driven from the
# keyboard: a date typed and shown (the grid's colours, the pale sign behind its digits), the
# About window opened with Alt+H, A and closed, the message box for a date it cannot read, the
# calendar leafed through with real key, wheel and click events (each leaving the window pixel
# for pixel as a press of 表示 on the date it should show leaves it), and the window closed,
# which ends the program.
#   program_test.sh ZIP      (inside an X server with no window manager)
# E2E_KEEP_SHOTS=FOLDER keeps the screenshots.
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../e2e/common.sh
source "$here/../e2e/common.sh"
# shellcheck source=../e2e/pixels.sh
source "$here/../e2e/pixels.sh"
# shellcheck source=../e2e/leafing.sh
source "$here/../e2e/leafing.sh"
# shellcheck source=wine.sh
source "$here/wine.sh"

zip=$(realpath "$1")
for tool in xdotool xprop import convert unzip; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    end_wine_prefix
}
trap cleanup EXIT
on_fail() {
    print_wine_logs
    [[ -z ${E2E_KEEP_SHOTS:-} ]] || import -window root "$E2E_KEEP_SHOTS/failure.png" || true
}

new_wine_prefix
unzip -q "$zip" -d "$wine_home/unpacked"
exe=$(echo "$wine_home"/unpacked/*/tokimekuri.exe)
shot=$wine_home/shot.png

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
window_count_is() { [[ $(visible_windows | wc -l) -eq $1 ]]; }
window_size() { xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p'; }
# A hash of the main window's pixels (a PNG's own bytes carry time stamps).
window_pixels() { import -window "$main" -depth 8 rgb:- | md5sum; }
# The same of what the window shows: the weekday name, the grid and the sign, but not the boxes
# and the button, whose caret, selection and focus frame come and go.
display_pixels() {
    import -window "$main" "$shot"
    {
        convert "$shot" -crop "352x230+0+$((menu_height + 56))" +repage -depth 8 rgb:-
        convert "$shot" -crop "80x30+272+$((menu_height + 24))" +repage -depth 8 rgb:-
    } | md5sum
}
# Pixels of a colour class in a box of the main window's client area, in the last shot.
count_pixels() { count_class "$shot" "$1" "$2" "$(($3 + menu_height))" "$4" "$5"; }
# Keeps what the screen shows of window $1 as $2.png (import -window would show what lies under
# an owned window there instead).
keep_shot() {
    [[ -n ${E2E_KEEP_SHOTS:-} ]] || return 0
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_KEEP_SHOTS/$2.png"
}
# What leafing.sh compares and keeps.
picture() { window_pixels; }
keep() { keep_shot "$main" "$1"; }

# The program's today, for leafing from it.
start_day=$(date +'%Y %-m %-d')
"$wine_loader" "$exe" >"$wine_logs/program.log" 2>&1 </dev/null &
pid=$!
main=
find_main() {
    main=$(windows_named トキメクリ "$pid")
    [[ -n $main ]]
}
wait_until 60 "no window named トキメクリ" find_main
size=$(window_size "$main")
width=${size%x*}
menu_height=$((${size#*x} - 318))
((width == 352)) || fail "window width $width, expected 352"
((menu_height > 10 && menu_height < 60)) || fail "window size $size leaves no menu bar"

# The start-up picture, with the focus on 表示, where no caret blinks; Tab goes round to the
# year box again.
xdotool windowfocus --sync "$main"
xdotool key Tab Tab Tab
settled_picture "" start-up
start_up=$now
keep_shot "$main" start-up
xdotool key Tab

# February 2000 starts on Tuesday (cell 2): "5" in Saturday's cell 6, "6" in Sunday's cell 7,
# and 2000 is the year of 辰, drawn pale behind the middle of the grid. The focus starts in the
# year box; Tab goes on to the month, the day and 表示.
xdotool windowfocus --sync "$main"
for field in 2000 2 29; do
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$field"
    xdotool key Tab
done
before=$(window_pixels)
xdotool key space
previous=
settled() {
    local now
    now=$(window_pixels)
    [[ $now != "$before" && $now == "$previous" ]] && return 0
    previous=$now
    return 1
}
wait_until 10 "pressing 表示 changed nothing" settled
import -window "$main" "$shot"
keep_shot "$main" main

expect_cell() {  # CELL CLASS MIN MAX
    local n
    # shellcheck disable=SC2046
    n=$(count_pixels "$2" $(cell_box "$1"))
    ((n >= $3 && n <= $4)) || fail "cell $1: $n $2 pixels, expected $3..$4"
}
expect_cell 0 ink 0 0
expect_cell 6 blue 15 400
expect_cell 7 red 15 400
expect_cell 13 blue 15 400
expect_cell 14 red 15 400
# The sign's strokes run through cells 17 and 24 ("16" and "23"), whose digits are drawn over
# them: as dark as the digits of "14" in cell 15, away from the sign.
# shellcheck disable=SC2046
reference=$(count_pixels dark $(cell_box 15))
((reference >= 20)) || fail "cell 15 shows only $reference dark pixels"
for cell in 17 24; do
    # shellcheck disable=SC2046
    pale=$(count_pixels pale $(cell_box "$cell"))
    # shellcheck disable=SC2046
    dark=$(count_pixels dark $(cell_box "$cell"))
    ((pale >= 100)) || fail "cell $cell shows $pale pale pixels of the sign"
    ((dark * 10 >= reference * 6)) ||
        fail "cell $cell: $dark dark pixels over the sign, against $reference in cell 15"
done

# Alt+H, A opens the About window; Return presses its ＯＫ, which has the focus.
xdotool key alt+h
sleep 0.3
xdotool key a
about=
find_about() {
    about=$(windows_named バージョン情報 "$pid")
    [[ -n $about ]]
}
wait_until 20 "Alt+H, A opened no About window" find_about
xdotool windowfocus --sync "$about" 2>/dev/null || true
keep_shot "$about" about
xdotool key Return
wait_until 20 "Return did not close the About window" window_count_is 1

# A year that is not a number: one message box, and the window keeps what it showed. The focus
# came back to 表示; Tab goes round to the year box.
xdotool windowfocus --sync "$main"
xdotool key Tab ctrl+a
xdotool type --delay 20 x
before=$(display_pixels)
xdotool key Tab Tab Tab space
wait_until 20 "no message box for the year x" window_count_is 2
box=$(visible_windows | grep -v -x "$main")
[[ $(windows_named トキメクリ "$pid" | grep -c -x "$box") -eq 1 ]] ||
    fail "the message box is not titled トキメクリ"
keep_shot "$box" message-box
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_until 20 "Return did not close the message box" window_count_is 1
[[ $(display_pixels) == "$before" ]] || fail "the display changed behind the message box"

# Leafing through the calendar. The clock cannot be set, so the dates that follow today's are
# computed from the date the program started on. The focus stays on 表示 and the pointer rests on the window's green
# ground, where nothing changes its look.
#   point_in_window X Y      (in the client area)
point_in_window() { xdotool mousemove --window "$main" "$1" "$(($2 + menu_height))"; }
xdotool windowfocus --sync "$main"
point_in_window 40 36
xdotool click 1
xdotool key Tab Tab Tab
point_in_window 300 300
leaf_through_calendar "$start_up" "$start_day"

# Closing the window ends the program with status 0.
xdotool windowfocus --sync "$main"
xdotool key alt+F4
reap "$pid" 30
pid=
((exit_status == 0)) || fail "exit status $exit_status"
echo "Windows program end-to-end: passed"
