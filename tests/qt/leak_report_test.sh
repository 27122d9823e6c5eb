#!/usr/bin/env bash
# Under AddressSanitizer: a program that leaks one block of its own is reported with that block
# and nothing more, on X11 and on Wayland, the platforms whose own leaks at exit tests/lsan.supp
# hides (Qt 6.8's Wayland plugin keeps what its desktop services make). A suppression that hid
# more than those would hide the planted block too; one that hid less would add Qt's blocks. The
# program also unloads a library that holds a block in its own data, as Mesa's driver does under
# Qt's EGL: judged as if it were still loaded, that block is not reported.
#   leak_report_test.sh PLANTED_LEAK
set -euo pipefail
program=$1
expected='SUMMARY: AddressSanitizer: 40 byte(s) leaked in 1 allocation(s).'

work=$(mktemp -d)
weston=
trap '[[ -n $weston ]] && kill "$weston" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

check() {
    local platform=$1 status=0
    shift
    "$@" >"$work/out" 2>&1 || status=$?
    if [[ $status -eq 0 ]] || ! grep -qF "$expected" "$work/out" ||
        ! grep -q 'in (anonymous namespace)::plantedLeak()' "$work/out"; then
        cat "$work/out"
        echo "FAIL on $platform: not the one planted block (status $status); expected: $expected"
        exit 1
    fi
    echo "$platform: $expected"
}

check X11 "$(dirname "$0")/../e2e/run_with_xvfb.sh" "$program"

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
check Wayland env -u DISPLAY WAYLAND_DISPLAY=leak-test QT_QPA_PLATFORM=wayland "$program"
