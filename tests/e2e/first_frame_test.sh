#!/usr/bin/env bash
# Starts the real program under an X11 window manager with the pointer resting where each of
# the three entry boxes will appear, ten starts for each box, and checks that the first
# screenshot of the screen that shows the window framed shows all of it: the header, the white
# panel with the grid and the twelve-year sign. Under metacity, Qt 6.4 alone leaves such a
# window black but for the year box.
#   first_frame_test.sh WM PROGRAM        (inside an X server with no manager)
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=x11_windows.sh
source "$(dirname "$0")/x11_windows.sh"
# shellcheck source=pixels.sh
source "$(dirname "$0")/pixels.sh"
# shellcheck source=window_managers.sh
source "$(dirname "$0")/window_managers.sh"

wm=$1
program=$2
need_tools xdotool xprop xwininfo import convert

# shellcheck disable=SC2034  # ended at exit by name
pid='' wm_pid=''
scratch_folder_ending pid wm_pid
on_fail() {
    echo "--- $wm's output:" >&2
    tail -n 20 "$work/wm.log" >&2
    [[ -z ${E2E_KEEP_SHOTS:-} ]] || cp "$work/shot.png" "$E2E_KEEP_SHOTS/$wm-first-frame.png"
}

start_window_manager "$wm" "$work"

# Starts the program with the pointer at X Y and sets $main once the manager has framed it.
start_program() {
    xdotool mousemove "$1" "$2"
    "$program" &
    pid=$!
    wait_until 10 "the main window did not appear" eval '[[ -n $(visible_windows) ]]'
    main=$(visible_windows | head -n 1)
    wait_until 5 "the main window got no frame from $wm" framed "$main"
}

stop_program() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

# What the client area of the screenshot shows, as "white pale red blue": the panel's white, the
# sign's pale grey, the red 日 and the blue 土 of the header.
seen() {
    local white
    white=$(convert "$work/shot.png" -crop "330x200+12+$((menu + 80))" +repage -depth 8 txt:- |
        grep -c '#FFFFFF' || true)
    echo "$white $(count_class "$work/shot.png" pale 0 "$menu" 352 318)" \
        "$(count_class "$work/shot.png" red 20 $((menu + 60)) 27 30)" \
        "$(count_class "$work/shot.png" blue 307 $((menu + 60)) 27 30)"
}
# Whole: the panel mostly white, the sign and both header letters drawn.
whole() {
    local white pale red blue
    read -r white pale red blue <<<"$1"
    ((white > 30000 && pale > 1000 && red > 20 && blue > 20))
}

# Where the window appears, learnt with the pointer away from it.
start_program 0 0
read -r cx cy cw ch < <(client_of "$main")
# The menu bar lies above the 318 pixels of the window's own area.
menu=$((ch - 318))
stop_program
echo "the window appears at $cx,$cy, ${cw}x$ch"

# The three boxes: 65 x 25 pixels, 24 pixels below the menu bar, from 8, 96 and 192 across.
not_whole=0
for box in 8:year 96:month 192:day; do
    for start in $(seq 10); do
        start_program $((cx + ${box%%:*} + 32)) $((cy + menu + 36))
        # The first screenshot that shows the window with its picture drawn: a black one stays
        # black for seconds, a whole one shows as soon as the program has drawn.
        deadline=$((SECONDS + 3))
        while :; do
            import -window root -crop "${cw}x${ch}+${cx}+${cy}" +repage "$work/shot.png"
            picture=$(seen)
            whole "$picture" || ((SECONDS >= deadline)) || { sleep 0.2; continue; }
            break
        done
        if ! whole "$picture"; then
            echo "pointer over the ${box#*:} box, start $start: not whole (white, pale, red, blue: $picture)"
            not_whole=$((not_whole + 1))
            [[ -z ${E2E_KEEP_SHOTS:-} ]] ||
                cp "$work/shot.png" "$E2E_KEEP_SHOTS/$wm-${box#*:}-$start.png"
        fi
        stop_program
    done
done
((not_whole == 0)) || fail "$not_whole of 30 starts under $wm did not show the whole window"
echo "first frame under $wm: 30 of 30 starts whole"
