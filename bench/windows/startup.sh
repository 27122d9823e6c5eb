#!/usr/bin/env bash
# Start-up of the Windows program under Wine against the bare floor of a Win32 window
# (bench/windows/baseline_window.cpp), in a private Xvfb with no window manager: wall time from
# exec to the first drawn frame and the CPU time of the program's process, in RUNS rounds of a
# run of each, which of them goes first turning round by round (each side's median; each ratio
# the median of the rounds' own ratios, with its 95 % interval, as bench/startup.sh gives them);
# then the cost of one press of 表示 and of one
# flip by Page Down beside it, in alternating rounds; then how soon 120 Page Downs sent at once
# leave the window on the date ten years on. Beside the floor, the same window with the main
# window's three edit boxes and its button and nothing else, which tells what share of the
# program's cost those controls alone bring.
#   bench/windows/startup.sh [RUNS]       RUNS rounds, 101 by default
# Builds with the windows preset into build/bench-windows (or $BENCH_BUILD_DIR). The program
# measured is the one that ships, with the brush face beside it. Both run in one Wine prefix
# whose server stays up between runs, as Windows' own services do. Goals: start-up median at
# most 1.05 x that of the floor with the controls (what the program adds to the standard
# controls, which cost Wine alone as much as the rest); one press under 1 ms. Beside the press, a bare push button's press in a
# window of its own, the least any press costs on the same system; the 120 Page Downs within a
# second. The burst needs xdotool, and the XTEST library it brings.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps.sh bench-windows
runs=${1:-101}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }
build=${BENCH_BUILD_DIR:-build/bench-windows}

cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" -j2 --target tokimekuri_windows_package baseline_window press_benchmark \
    >/dev/null
# The X side's first-frame timer and the key burst, the ones bench/startup.sh uses, built for
# this machine.
c++ -std=c++20 -O2 -Wall -Wextra -o "$build/first_frame" bench/first_frame.cpp -lX11 -lXdamage
c++ -std=c++20 -O2 -Wall -Wextra -o "$build/key_burst" bench/key_burst.cpp -lX11 -lXdamage -ldl
command -v xdotool >/dev/null || { echo "missing tool: xdotool" >&2; exit 1; }

stage=$(sed -n 's/^TOKIMEKURI_WINDOWS_STAGE:INTERNAL=//p' "$build/CMakeCache.txt")
program=$stage/tokimekuri.exe
baseline=$build/bench/windows/baseline_window.exe
press=$build/bench/windows/press_benchmark.exe

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
loader=$(scripts/wine-prefix.sh --loader)
trap '"$(dirname "$loader")/wineserver" -k 2>/dev/null || true
      kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true
      rm -rf "$fifo" "$work"' EXIT
read -r -t 30 display <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
scripts/wine-prefix.sh "$WINEPREFIX" >/dev/null

# One run: "wall_ms cpu_ms" of the first frame of the exe $1 (with its arguments); a run that
# fails ends the benchmark rather than count as zero.
measure() { "$build/first_frame" -c -- "$loader" "$@" 2>/dev/null </dev/null; }
# One run of the program, the floor or the floor with the controls.
measure_one() {
    case $1 in
        program) measure "$program" ;;
        floor) measure "$baseline" ;;
        controls) measure "$baseline" controls ;;
    esac
}

# One unrecorded pair first, so that neither side pays for a cold disk cache.
measure "$program" >/dev/null
measure "$baseline" >/dev/null
measure "$baseline" controls >/dev/null
results=$work/results
# Rows "round PROGRAM_MS PROGRAM_CPU FLOOR_MS FLOOR_CPU CONTROLS_MS CONTROLS_CPU"; round by round
# the next of the three goes first, so that none always runs after the same other.
kinds=(program floor controls)
for ((i = 1; i <= runs; i++)); do
    declare -A row=()
    for ((k = 0; k < 3; k++)); do
        kind=${kinds[(i + k) % 3]}
        row[$kind]=$(measure_one "$kind")
    done
    echo "round ${row[program]} ${row[floor]} ${row[controls]}" >>"$results"
done

# shellcheck source=bench/median.sh
source bench/median.sh  # from the root, where the script runs
# shellcheck source=bench/key_bursts.sh
source bench/key_bursts.sh
echo "Start-up under Wine against the bare floor; $runs rounds (each side's median; ratio:" \
    "median of the rounds' ratios [95 % interval]):"
printf '  %-24s %21s %25s\n' "" "first frame" "CPU time"
printf '  %-24s %18s ms %22s ms\n' program "$(median round 2)" "$(median round 3)" \
    floor "$(median round 4)" "$(median round 5)" \
    "floor with the controls" "$(median round 6)" "$(median round 7)"
# One row of ratios: LABEL, then the columns of the first frames' ratio and the CPU times'.
ratios() {
    awk -v label="$1" -v f="$(ratio_interval "$2" "$3")" -v c="$(ratio_interval "$4" "$5")" 'BEGIN {
        split(f, a, " "); split(c, b, " ")
        printf "  %-24s %5.3f [%.3f-%.3f] x %9.3f [%.3f-%.3f] x\n", label, a[1], a[2], a[3], b[1],
            b[2], b[3]
    }'
}
ratios "program / floor" 2 4 3 5
ratios "controls alone / floor" 6 4 7 5
ratios "program / controls" 2 6 3 7
printf '  %-24s %21s\n' "goal" "<= 1.05"

echo "One press of 表示 and one flip by Page Down (action and repaint), in process:"
"$loader" "$press" </dev/null 2>/dev/null | sed 's/^/  /'

# 120 Page Downs sent at once, while one is held (bench/key_bursts.sh).
rounds=15
key_burst=$build/key_burst
"$loader" "$program" </dev/null >/dev/null 2>&1 &
burst_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$burst_pid" | head -n 1)
time_key_bursts "$key_burst" "$window" "$rounds"
kill "$burst_pid" 2>/dev/null || true
wait "$burst_pid" 2>/dev/null || true
