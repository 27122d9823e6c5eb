#!/usr/bin/env bash
# Start-up time and peak memory of the program, measured against a bare Qt window of the same
# client size with a one-item menu bar (bench/baseline_window.cpp), alternating run by run,
# under a private Xvfb with no window manager; then the cost of one press of 表示.
#   bench/startup.sh [RUNS]         RUNS of each program, 15 by default
# Builds Release into build/bench (or $BENCH_BUILD_DIR). Goals: start-up median at most
# 1.10 x the baseline's, peak memory at most 1.15 x.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh bench
runs=${1:-15}
build=${BENCH_BUILD_DIR:-build/bench}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-Wall -Wextra" \
    -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j2 --target tokimekuri baseline_window press_benchmark >/dev/null
cc -O2 -o "$build/first-frame" ../shared/tools/first-frame.c -lX11 -lXdamage -lXfixes

program=$build/ui/main/tokimekuri
baseline=$build/bench/baseline_window

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
results=$(mktemp)
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true
      rm -rf "$fifo" "$results" "${XDG_RUNTIME_DIR:-}"' EXIT
read -r -t 30 display <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR

# One run: "drawn_ms peak_rss_MiB" of the first frame of COMMAND.
measure() {
    "$build/first-frame" -n 1 -- "$1" | awk '$1 == "1" { print $3, $4 }'
}

# One unrecorded pair first, so that neither side pays for a cold disk cache.
measure "$program" >/dev/null
measure "$baseline" >/dev/null
for ((i = 1; i <= runs; i++)); do
    echo "program $(measure "$program")" >>"$results"
    echo "baseline $(measure "$baseline")" >>"$results"
done

median() {  # median of column $2 of the rows named $1
    awk -v name="$1" -v col="$2" '$1 == name { print $col }' "$results" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
program_ms=$(median program 2)
baseline_ms=$(median baseline 2)
program_mib=$(median program 3)
baseline_mib=$(median baseline 3)

echo "Medians of $runs runs each (exec to first drawn frame; peak resident memory):"
printf '  %-10s %8s ms %8s MiB\n' program "$program_ms" "$program_mib" baseline "$baseline_ms" \
    "$baseline_mib"
awk -v pm="$program_ms" -v bm="$baseline_ms" -v pr="$program_mib" -v br="$baseline_mib" 'BEGIN {
    printf "  ratio      %8.2f x  (goal <= 1.10)   %6.2f x  (goal <= 1.15)\n", pm / bm, pr / br
}'

echo "One press of 表示 (display action and repaint), median of 15:"
"$build/bench/press_benchmark" -median 15 | awk '/^RESULT/ { getline; sub(/^ */, "  "); print }'
