#!/usr/bin/env bash
# Under AddressSanitizer: a program that leaks one block of its own and one that libwayland-client
# allocates at its call is reported with those blocks and nothing more, on X11, under GTK's
# platform theme and on Wayland, the platforms whose own leaks at exit tests/lsan.supp hides. A
# suppression that hid more than those would hide a planted block too (the whole of
# libwayland-client hides the library's block); one that hid less would add Qt's or GTK's. Without
# the lines for GTK's theme, that run reports more than the planted blocks: it does meet what the
# lines hide. The program also unloads a library that holds a block in its own data, as Mesa's
# driver does under Qt's EGL: judged as if it were still loaded, that block is not reported.
#   leak_report_test.sh PLANTED_LEAK
set -euo pipefail
program=$1
suppressions=$(dirname "$0")/../lsan.supp
expected='SUMMARY: AddressSanitizer: 104 byte(s) leaked in 2 allocation(s).'
# Stacks through libraries without frame pointers (GTK's, libwayland-client) are seen whole, and
# matched by their functions, only with the slow unwinder.
full_unwind="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"

work=$(mktemp -d)
weston=
trap '[[ -n $weston ]] && kill "$weston" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

# check LABEL FUNCTIONS COMMAND...: COMMAND fails reporting the planted blocks and nothing more,
# and the space-separated FUNCTIONS are seen in the report.
check() {
    local label=$1 functions=$2 status=0 missing=
    shift 2
    "$@" >"$work/out" 2>&1 || status=$?
    for function in $functions; do
        grep -qF "in (anonymous namespace)::$function()" "$work/out" || missing+=" $function"
    done
    if [[ $status -eq 0 ]] || ! grep -qF "$expected" "$work/out" || [[ -n $missing ]]; then
        cat "$work/out"
        echo "FAIL on $label: not the planted blocks (status $status, not seen:${missing:- none});" \
            "expected: $expected"
        exit 1
    fi
    echo "$label: $expected"
}

# check_needed LABEL LINES COMMAND...: without the suppressions matching the extended regular
# expression LINES, COMMAND reports more than the planted blocks.
check_needed() {
    local label=$1 lines=$2 status=0
    shift 2
    grep -vE "$lines" "$suppressions" >"$work/fewer.supp"
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/fewer.supp" \
        "$@" >"$work/out" 2>&1 || status=$?
    if [[ $status -eq 0 ]] || ! grep -q '^SUMMARY: AddressSanitizer: ' "$work/out" ||
        grep -qF "$expected" "$work/out"; then
        cat "$work/out"
        echo "FAIL on $label: without the lines $lines, not more than the planted blocks" \
            "(status $status)"
        exit 1
    fi
    echo "$label, without $lines: $(grep '^SUMMARY: AddressSanitizer: ' "$work/out")"
}

x11="$(dirname "$0")/../e2e/run_with_xvfb.sh"
check X11 plantedLeak "$x11" "$program"
check 'X11, unwound in full' 'plantedLeak plantedWaylandLeak' \
    env ASAN_OPTIONS="$full_unwind" "$x11" "$program"

# GTK's platform theme as a dark GNOME desktop loads it (tests/e2e/program_test.sh).
gtk=(env XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark QT_QPA_PLATFORMTHEME=gtk3
    ASAN_OPTIONS="$full_unwind" "$x11" "$program")
check 'X11 under the GTK theme' 'plantedLeak plantedWaylandLeak' "${gtk[@]}"
check_needed 'X11 under the GTK theme' '^leak:(atk_bridge_adaptor_init|libqgtk3|libpangoft2)' \
    "${gtk[@]}"

# weston without a display of its own (the backend's file name, which weston 10 and 14 know).
export XDG_RUNTIME_DIR=$work
weston --backend=headless-backend.so --socket=leak-test >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do
    [[ -S $work/leak-test ]] && break
    kill -0 "$weston" 2>/dev/null || { cat "$work/weston.log"; echo "FAIL: weston ended"; exit 1; }
    sleep 0.1
done
[[ -S $work/leak-test ]] || { echo "FAIL: weston did not start"; exit 1; }
wayland=(env -u DISPLAY WAYLAND_DISPLAY=leak-test QT_QPA_PLATFORM=wayland
    ASAN_OPTIONS="$full_unwind" "$program")
# The program ends at once on Wayland, with a leak check of its own before it (qt/common): the
# planted blocks are still reported, and nothing that Qt's Wayland display keeps to its end.
check Wayland 'plantedLeak plantedWaylandLeak' "${wayland[@]}"
