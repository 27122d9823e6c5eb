#!/usr/bin/env bash
# Starts the real program under X, checks its window, types two dates and reads the picture,
# opens and closes the About window from the keyboard, and closes the program; then starts it
# once more under a dark GTK theme and reads its captions.
#   program_test.sh PROGRAM CLOSE_WINDOW      (inside an X server with no window manager)
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=x11_windows.sh
source "$(dirname "$0")/x11_windows.sh"
# shellcheck source=pixels.sh
source "$(dirname "$0")/pixels.sh"

program=$1
close_window=$2
for tool in xdotool xprop import convert; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

work=$(mktemp -d)
pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Waits until the program has exactly N visible windows.
wait_for_windows() {
    local want=$1
    for _ in $(seq 100); do
        [[ $(visible_windows | wc -l) -eq $want ]] && return 0
        sleep 0.1
    done
    fail "expected $want visible window(s), have $(visible_windows | wc -l)"
}

window_name() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
window_size() { xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p'; }

# Number of pixels of a colour class in a box of the main window's client area.
#   count_pixels red|blue|ink|dark X Y W H
count_pixels() { count_class "$work/shot.png" "$1" "$2" "$(($3 + menu_height))" "$4" "$5"; }

# A hash of the main window's pixels (a PNG's own bytes carry time stamps).
window_pixels() { import -window "$main" -depth 8 rgb:- | md5sum; }

# Types the date into the three boxes and presses 表示 from the keyboard.
press_date() {
    local field
    xdotool windowfocus --sync "$main"
    xdotool key Tab  # from the button round to the year box
    for field in "$@"; do
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$field"
        xdotool key Tab
    done
    before=$(window_pixels)
    xdotool key space  # the focus is on 表示 now
}

# Presses the date, waits until the window shows a new picture that has settled, and keeps it
# in shot.png.
show_date() {
    local now previous=
    press_date "$@"
    for _ in $(seq 100); do
        now=$(window_pixels)
        [[ $now != "$before" && $now == "$previous" ]] && break
        previous=$now
        sleep 0.05
    done
    [[ $now != "$before" ]] || fail "pressing 表示 changed nothing ($*)"
    import -window "$main" "$work/shot.png"
    [[ -z ${E2E_KEEP_SHOTS:-} ]] || cp "$work/shot.png" "$E2E_KEEP_SHOTS/$*.png"
}

# Takes shots of the main window until cell $1 shows at least $3 pixels of class $2.
wait_for_cell() {
    local cell=$1 class=$2 min=$3 n
    for _ in $(seq 50); do
        import -window "$main" "$work/shot.png"
        # shellcheck disable=SC2046
        n=$(count_pixels "$class" $(cell_box "$cell"))
        ((n >= min)) && return 0
        sleep 0.1
    done
    fail "cell $cell never showed $class ($label)"
}

# Waits until the main window has the keyboard focus back.
wait_for_focus() {
    for _ in $(seq 100); do
        [[ $(xdotool getwindowfocus 2>/dev/null) == "$main" ]] && return 0
        sleep 0.1
    done
    fail "the focus did not come back to the main window after $1"
}

# Waits until the keyboard focus is in a window of the program's other than the main window: a
# modal box just shown takes it only after it is mapped, and a key sent before then goes to the
# main window, which drops it as the box blocks it.
wait_for_modal_focus() {
    local focus
    for _ in $(seq 100); do
        focus=$(xdotool getwindowfocus 2>/dev/null || true)
        [[ -n $focus && $focus != "$main" ]] && visible_windows | grep -qx "$focus" && return 0
        sleep 0.1
    done
    fail "the keyboard focus did not go to $1"
}

expect_cell() {
    local cell=$1 class=$2 min=$3 max=$4 n
    # shellcheck disable=SC2046
    n=$(count_pixels "$class" $(cell_box "$cell"))
    ((n >= min && n <= max)) || fail "cell $cell: $n $class pixels, expected $min..$max ($label)"
}

"$program" &
pid=$!
wait_for_windows 1
main=$(visible_windows)

[[ $(window_name "$main") == "トキメクリ" ]] || fail "title is '$(window_name "$main")'"
size=$(window_size "$main")
width=${size%x*}
height=${size#*x}
((width == 352)) || fail "window width $width, expected 352"
menu_height=$((height - 318))
((menu_height > 10 && menu_height < 60)) || fail "window height $height leaves no menu bar"
hints=$(xprop -id "$main" WM_NORMAL_HINTS)
grep -q "minimum size: 352 by $height" <<<"$hints" && grep -q "maximum size: 352 by $height" <<<"$hints" ||
    fail "the window can be resized: $hints"

# Today's month is drawn from the start. Whatever the month, cells 6 to 27 hold days: Sunday's
# cell 14 in red, Saturday's cell 13 in blue.
label="start-up"
wait_for_cell 14 red 5
expect_cell 13 blue 5 400

# February 2000 starts on Tuesday (cell 2): "5" in Saturday's cell 6, "6" in Sunday's cell 7.
# Each date is typed starting from the button; the focus starts in the year box.
xdotool windowfocus --sync "$main"
xdotool key Tab Tab Tab
label="2000-2-29"
show_date 2000 2 29
expect_cell 0 ink 0 0
expect_cell 6 blue 15 400
expect_cell 7 red 15 400
expect_cell 13 blue 15 400

# August 1998 starts on Saturday: "1" alone in the first row, blue; "2" red below it.
label="1998-8-1"
show_date 1998 8 1
expect_cell 0 ink 0 0
expect_cell 5 ink 0 0
expect_cell 6 blue 5 400
expect_cell 7 red 5 400

# A date that does not exist brings the input-error box; Return closes it. The focus comes
# back to 表示, so Space runs the same date again.
press_date 1998 13 1
wait_for_windows 2
wait_for_modal_focus "the input-error box"
xdotool key Return
wait_for_windows 1
wait_for_focus "the input-error box"
xdotool key space
wait_for_windows 2
wait_for_modal_focus "the input-error box"
xdotool key Return
wait_for_windows 1
wait_for_focus "the input-error box"

# Alt+H then A opens the About window; Esc leaves it open, Return presses its OK.
xdotool key alt+h
wait_for_windows 2
menu=$(visible_windows | grep -v -x "$main")
xdotool key a
about=
for _ in $(seq 100); do
    about=$(visible_windows | grep -v -x -e "$main" -e "$menu" || true)
    [[ -n $about ]] && break
    sleep 0.1
done
[[ -n $about ]] || fail "A in the Help menu opened no About window"
wait_for_windows 2
wait_for_modal_focus "the About window"
[[ $(window_name "$about") == "バージョン情報" ]] || fail "About title is '$(window_name "$about")'"
[[ $(window_size "$about") == 230x127 ]] || fail "About size is $(window_size "$about")"
xdotool key Escape
sleep 0.5
[[ $(visible_windows | wc -l) -eq 2 ]] || fail "Esc closed the About window"
xdotool key Return
wait_for_windows 1
wait_for_focus "the About window"

# Closing the main window ends the program with status 0.
close_program() {
    local status
    "$close_window" "$main"
    reap "$pid" 10
    status=$exit_status
    pid=
    ((status == 0)) || fail "exit status $status"
}
close_program

# Once more under a dark GTK theme, as GNOME, Xfce, MATE or Cinnamon with a dark theme give
# it: the boxes turn dark, while the captions on the white panel and box stay dark too.
# Whatever the month, cell 8 (a Monday) holds a day. Under AddressSanitizer, allocations are
# traced through GTK's libraries, which keep no frame pointers, so that the leak check can tell
# GTK's own from the program's.
XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark QT_QPA_PLATFORMTHEME=gtk3 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" "$program" &
pid=$!
wait_for_windows 1
main=$(visible_windows)
label="dark theme"
wait_for_cell 14 red 5
expect_cell 8 dark 5 400
# The weekday name in the white box, and the year box's own surface.
n=$(count_pixels dark 296 32 49 17)
((n >= 5)) || fail "the weekday name shows $n dark pixels under a dark theme"
n=$(count_pixels dark 50 36 10 10)
((n == 100)) || fail "the year box is not dark ($n of 100 pixels): the dark theme did not apply"
close_program
echo "program end-to-end: passed"
