#!/usr/bin/env bash
# Start-up of the program against the bare floor of a Qt Widgets window
# (bench/baseline_window.cpp), under a private Xvfb with no window manager:
#   - wall time from exec to the first drawn frame and peak memory in RUNS rounds, each round a
#     run of the program and a run of the floor, which of the two first alternating round by
#     round; the ratio is the median of the rounds' own ratios, with its 95 % interval (the
#     order statistics that hold the median of the rounds' distribution at that confidence),
#     so that a change of 0.03 shows once the interval is narrower than that;
#   - instructions from exec to the idle loop under callgrind, which do not drift with the load
#     of the machine as wall time does;
# then the cost of one press of 表示 and of one flip by Page Down beside it (time in alternating
# rounds, and instructions under callgrind), and how soon 120 Page Downs sent at once leave the
# window on the date ten years on.
#   bench/startup.sh [--desktop-fonts] [RUNS]   RUNS rounds, 101 by default; with --desktop-fonts
#                                               after installing the fonts of a Japanese desktop
# How long the font configuration takes to read depends on the faces installed, and the program
# reads it beside the toolkit's start while the floor reads it on its way: the output's first
# line names the Qt and the number of faces that the figures are for.
# Builds Release into build/bench (or $BENCH_BUILD_DIR). Goals against the floor: start-up
# median at most 1.06 x, instructions at most 1.25 x, peak memory at most 1.10 x; a press and a
# flip under 2 ms; the 120 Page Downs within a second.
set -euo pipefail
cd "$(dirname "$0")/.."
purpose=bench
if [[ ${1:-} == --desktop-fonts ]]; then
    purpose=bench-desktop
    shift
fi
[[ $# -le 1 && ${1:-101} =~ ^[1-9][0-9]*$ ]] ||
    { echo "usage: $0 [--desktop-fonts] [RUNS]" >&2; exit 2; }
scripts/install-deps.sh "$purpose"
runs=${1:-101}
build=${BENCH_BUILD_DIR:-build/bench}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTOKIMEKURI_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j2 --target tokimekuri baseline_window press_benchmark first_frame \
    key_burst >/dev/null

program=$build/qt/main/tokimekuri
baseline=$build/bench/baseline_window
first_frame=$build/bench/first_frame
press_benchmark=$build/bench/press_benchmark
key_burst=$build/bench/key_burst

fifo=$(mktemp -u)
mkfifo "$fifo"
# -noreset: a server that resets when its last client leaves refuses the next one for a moment.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb=$!
results=$(mktemp)
work=$(mktemp -d)
burst_pid=
trap '[[ -z $burst_pid ]] || kill "$burst_pid" 2>/dev/null || true
      kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true
      rm -rf "$fifo" "$results" "$work"' EXIT
read -r -t 30 display <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
# No session bus, as on a machine without one: where dbus-x11 is installed, Qt would otherwise
# start a bus daemon through X11 on every run, adding the same tens of milliseconds to both sides.
export DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The pointer off the window: without a window manager the window under it would take the
# focus, and a blinking text cursor would keep the program from ever being idle.
xdotool mousemove 0 0

# One run: "drawn_ms peak_rss_MiB mapped_ms painted_ms" of the first frame of COMMAND, the last
# the time from the window's map to its drawn frame; a run that fails ends the benchmark rather
# than count as zero.
measure() {
    local row
    row=$("$first_frame" -- "$1") || return 1
    awk '{ printf "%s %s %s %.1f\n", $2, $3, $1, $2 - $1 }' <<<"$row"
}

# Instructions from exec until the first frame has been drawn and the program has been idle
# for 1.5 s, under callgrind (about fifty times slower than the real run).
instructions() {
    local out=$work/callgrind.$2
    "$first_frame" -q 1500 -t 120000 -- \
        valgrind --tool=callgrind --callgrind-out-file="$out" "$1" >/dev/null 2>&1
    awk '/^totals:/ { print $2 }' "$out"
}

# One unrecorded pair first, so that neither side pays for a cold disk cache.
measure "$program" >/dev/null
measure "$baseline" >/dev/null
# Rows "round PROGRAM... FLOOR...", four columns each as measure prints them: in odd rounds the
# program runs first.
for ((i = 1; i <= runs; i++)); do
    if ((i % 2)); then
        mine=$(measure "$program")
        floor=$(measure "$baseline")
    else
        floor=$(measure "$baseline")
        mine=$(measure "$program")
    fi
    echo "round $mine $floor" >>"$results"
done

# shellcheck source=bench/median.sh
source bench/median.sh  # from the root, where the script runs
# shellcheck source=bench/key_bursts.sh
source bench/key_bursts.sh
program_ms=$(median round 2)
baseline_ms=$(median round 6)
program_mib=$(median round 3)
baseline_mib=$(median round 7)
frame_ratio=$(ratio_interval 2 6)
memory_ratio=$(ratio_interval 3 7)
program_ir=$(instructions "$program" program)
baseline_ir=$(instructions "$baseline" baseline)

# The Qt that the program runs with, by its package (libqt6core6, libqt6core6t64 on Debian 13).
qt_core=$(ldd "$program" | awk '$1 ~ /^libQt6Core\.so/ { print $3 }')
qt_package=$(dpkg -S "$(realpath "$qt_core")" 2>/dev/null | cut -d: -f1) &&
    qt_version="$qt_package $(dpkg-query -W -f='${Version}' "$qt_package")" ||
    qt_version="from $qt_core"
echo "Qt: $qt_version; $(fc-list : file | wc -l) font faces installed"
echo "Start-up against the bare floor; $runs alternating rounds (each side's median; ratio:" \
    "median of the rounds' ratios [95 % interval]):"
printf '  %-9s %14s %18s %16s\n' "" "first frame" "peak memory" "instructions"
printf '  %-9s %11s ms %14s MiB %16s\n' program "$program_ms" "$program_mib" "$program_ir" \
    floor "$baseline_ms" "$baseline_mib" "$baseline_ir"
awk -v fr="$frame_ratio" -v mr="$memory_ratio" -v pi="$program_ir" -v bi="$baseline_ir" 'BEGIN {
    split(fr, f, " "); split(mr, m, " ")
    printf "  %-9s %5.3f [%.3f-%.3f] %7.3f [%.3f-%.3f] %12.3f x\n", "ratio", f[1], f[2], f[3],
        m[1], m[2], m[3], pi / bi
    printf "  %-9s %14s %18s %16s\n", "goal", "<= 1.06", "<= 1.10", "<= 1.25"
}'
# Where the first frame's time goes: until the window is mapped (the start, the toolkit, the fonts
# and the window), and from the map until its frame is drawn (the first paint).
printf '  exec to map: program %s ms, floor %s ms; map to drawn: program %s ms, floor %s ms\n' \
    "$(median round 4)" "$(median round 8)" "$(median round 5)" "$(median round 9)"

# A press and a flip in process, in 15 alternating rounds: each round is the mean over as many
# as QBENCHMARK takes, the figure the median of the rounds. Instructions: the mean of 20 under
# callgrind.
rounds=15
for ((i = 1; i <= rounds; i++)); do
    for kind in pressDisplay flipPageDown; do
        "$press_benchmark" -o -,csv "$kind" | awk -F, -v name="$kind" '{ print name, $4 }' >>"$results"
    done
done
reads() { "$press_benchmark" -o -,csv -callgrind -iterations 20 "$1" | awk -F, '{ printf "%d", $4 }'; }
press_ms=$(median pressDisplay 2)
flip_ms=$(median flipPageDown 2)
press_ir=$(reads pressDisplay)
flip_ir=$(reads flipPageDown)
echo "One press of 表示 and one flip by Page Down (display action and repaint); $rounds alternating rounds each (time: median):"
printf '  %-9s %9s %16s\n' "" "time" "instructions"
printf '  %-9s %6.3f ms %16s\n' press "$press_ms" "$press_ir" flip "$flip_ms" "$flip_ir"
awk -v pm="$press_ms" -v fm="$flip_ms" -v pi="$press_ir" -v fi="$flip_ir" 'BEGIN {
    printf "  %-9s %7.3f x %14.3f x\n", "flip/press", fm / pm, fi / pi
    printf "  %-9s %9s\n", "goal", "< 2 ms"
}'

# 120 Page Downs sent at once, while one is held (bench/key_bursts.sh).
"$program" &
burst_pid=$!
window=$(xdotool search --sync --onlyvisible --pid "$burst_pid" | head -n 1)
time_key_bursts "$key_burst" "$window" "$rounds"
