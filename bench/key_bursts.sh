# shellcheck shell=bash
# shellcheck disable=SC2154  # $work and $results are the sourcing script's
# For the start-up benchmarks to source: 120 Page Downs sent at once through the X server, as keys
# pile up while one is held, timed until the window shows the date ten years on exactly as a
# press of that date shows it (boxes, weekday, grid and sign), with how many drawings it made
# until then. Each round starts from today's picture, brought back by Ctrl+Home. The focus is
# on 表示, where no text cursor blinks. KEY_BURST is bench/key_burst.cpp's program; the rows go
# to $results and the scratch pictures to $work.
#   time_key_bursts KEY_BURST WINDOW ROUNDS
time_key_bursts() {
    local key_burst=$1 window=$2 rounds=$3 year month day later field i
    xdotool windowfocus --sync "$window"
    xdotool key Tab Tab Tab
    "$key_burst" save "$window" "$work/today"
    # Ten years on from 29 February is 28 February: no year ten after a leap year is one.
    read -r year month day < <(date +'%Y %-m %-d')
    later=("$((year + 10))" "$month" "$((month == 2 && day == 29 ? 28 : day))")
    xdotool key Tab
    for field in "${later[@]}"; do
        xdotool key ctrl+a
        xdotool type "$field"
        xdotool key Tab
    done
    xdotool key space
    "$key_burst" save "$window" "$work/later"
    ! cmp -s "$work/today" "$work/later" ||
        { echo "a press of ${later[*]} changed nothing" >&2; exit 1; }
    for ((i = 1; i <= rounds; i++)); do
        "$key_burst" send "$window" "$work/today" 1 Home Control_L >/dev/null
        echo "burst $("$key_burst" send "$window" "$work/later" 120 Next)" >>"$results"
    done
    echo "120 Page Downs at once, until the window shows ${later[0]}-${later[1]}-${later[2]} as a press does; $rounds rounds (median):"
    printf '  %s ms, %s drawings (goal: within 1000 ms)\n' "$(median burst 2)" "$(median burst 3)"
}
