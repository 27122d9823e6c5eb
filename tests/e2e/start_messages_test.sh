#!/usr/bin/env bash
# What the program says while Qt opens a display, where a display answers: a platform that
# cannot start is reported in Qt's own words (not as a missing display), and what Qt said
# while it tried one platform after another is passed on once one opens.
#   start_messages_test.sh PROGRAM CLOSE_WINDOW   (inside an X server, run_with_xvfb.sh)
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

program=$(realpath "$1")
close_window=$2
work=$(mktemp -d)
pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
runtime="$work/runtime"
mkdir -m 0700 "$runtime"

# A misspelt platform with a working X display: status 1 without an abort or a core file, and
# Qt's lines naming the plugin and those there are.
status=0
(cd "$work" && ulimit -c unlimited &&
    exec env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xbc timeout 30 "$program") 2>"$work/err" || status=$?
((status == 1)) || fail "QT_QPA_PLATFORM=xbc: exit status $status, expected 1: $(cat "$work/err")"
[[ -z $(find "$work" -name 'core*' -print -quit) ]] || fail "QT_QPA_PLATFORM=xbc: a core file was left"
grep -q 'Could not find the Qt platform plugin "xbc"' "$work/err" ||
    fail "QT_QPA_PLATFORM=xbc: Qt's line naming the plugin is missing: $(cat "$work/err")"
grep -q 'Available platform plugins are: .*xcb' "$work/err" ||
    fail "QT_QPA_PLATFORM=xbc: Qt's list of plugins is missing: $(cat "$work/err")"
! grep -q 'graphical display' "$work/err" ||
    fail "QT_QPA_PLATFORM=xbc: reported as a missing display: $(cat "$work/err")"
echo "a platform that cannot start is reported in Qt's words"

# A Wayland display that does not answer beside a working X display: the program opens on X11,
# and Qt's lines about Wayland come after all.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=nothing-here "$program" 2>"$work/err" &
pid=$!
window_shown() { window=$(xdotool search --all --pid "$pid" --name '^トキメクリ$' 2>/dev/null | head -n 1); [[ -n $window ]]; }
wait_until 20 "the program opened no window on X11" window_shown
grep -q 'Failed to create wl_display' "$work/err" ||
    fail "Qt's line about the Wayland display was dropped: $(cat "$work/err")"
"$close_window" "$window"
reap "$pid" 10
pid=
((exit_status == 0)) || fail "exit status $exit_status after closing the window"
echo "Qt's messages from before a display opened are passed on"
echo "start messages: passed"
