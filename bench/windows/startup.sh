#!/usr/bin/env bash
# Start-up of the Windows program under Wine against the bare floor of a Win32 window
# (bench/windows/baseline_window.cpp), in a private Xvfb with no window manager: wall time from
# exec to the first drawn frame and the CPU time of the program's process, RUNS runs of each,
# the programs alternating run by run (medians); then the cost of one press of 表示 and of one
# flip by Page Down beside it, in alternating rounds; then how soon 120 Page Downs sent at once
# leave the window on the date ten years on. Beside the floor, the same window with the main
# window's three edit boxes and its button and nothing else, which tells what share of the
# program's cost those controls alone bring.
#   bench/windows/startup.sh [RUNS]       RUNS of each program, 21 by default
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
runs=${1:-21}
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

# One run: "wall_ms cpu_ms" of the first frame of the exe $1 (with its arguments).
measure() { "$build/first_frame" -c -- "$loader" "$@" 2>/dev/null </dev/null; }

# One unrecorded pair first, so that neither side pays for a cold disk cache.
measure "$program" >/dev/null
measure "$baseline" >/dev/null
measure "$baseline" controls >/dev/null
results=$work/results
for ((i = 1; i <= runs; i++)); do
    {
        echo "program $(measure "$program")"
        echo "baseline $(measure "$baseline")"
        echo "controls $(measure "$baseline" controls)"
    } >>"$results"
done

# shellcheck source=bench/median.sh
source bench/median.sh  # from the root, where the script runs
# shellcheck source=bench/key_bursts.sh
source bench/key_bursts.sh
program_ms=$(median program 2)
baseline_ms=$(median baseline 2)
program_cpu=$(median program 3)
baseline_cpu=$(median baseline 3)
controls_ms=$(median controls 2)
controls_cpu=$(median controls 3)
echo "Start-up under Wine against the bare floor; $runs alternating runs each (medians):"
printf '  %-24s %11s %12s\n' "" "first frame" "CPU time"
printf '  %-24s %8s ms %9s ms\n' program "$program_ms" "$program_cpu" floor "$baseline_ms" \
    "$baseline_cpu" "floor with the controls" "$controls_ms" "$controls_cpu"
awk -v pm="$program_ms" -v bm="$baseline_ms" -v cm="$controls_ms" -v pc="$program_cpu" \
    -v bc="$baseline_cpu" -v cc="$controls_cpu" 'BEGIN {
    printf "  %-24s %9.3f x %10.3f x\n", "program / floor", pm / bm, pc / bc
    printf "  %-24s %9.3f x %10.3f x\n", "controls alone / floor", cm / bm, cc / bc
    printf "  %-24s %9.3f x %10.3f x\n", "program / controls", pm / cm, pc / cc
    printf "  %-24s %11s\n", "goal", "<= 1.05"
}'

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
