#!/usr/bin/env bash
# Starts the real program and checks that its desktop entry names the running window's class
# (WM_CLASS) in StartupWMClass, by which desktops match the window to its launcher and icon.
#   desktop_entry_test.sh PROGRAM DESKTOP_ENTRY CLOSE_WINDOW    (inside an X server)
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=x11_windows.sh
source "$(dirname "$0")/x11_windows.sh"

program=$1
entry=$2
close_window=$3
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null || true' EXIT

wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $wanted ]] || fail "$entry has no StartupWMClass"

"$program" &
pid=$!
wait_until 10 "the main window did not appear" eval '[[ -n $(visible_windows) ]]'
main=$(visible_windows | head -n 1)
# WM_CLASS(STRING) = "instance", "class"
class=$(xprop -id "$main" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[[ -n $class ]] || fail "the main window has no WM_CLASS: $(xprop -id "$main" WM_CLASS)"
[[ $class == "$wanted" ]] || fail "StartupWMClass=$wanted, but the window's class is $class"
"$close_window" "$main"
reap "$pid" 10
pid=
echo "StartupWMClass=$wanted is the running window's class"
