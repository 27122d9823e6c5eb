#!/usr/bin/env bash
# Starts the real program after the window manager has ended without a word (killed), leaving
# its name on the root window: the program must see that no manager runs and not ask it for
# frame sizes, since no answer would ever come; each window opens centred all the same.
#   ended_manager_test.sh PROGRAM CLOSE_WINDOW      (inside an X server with no window manager)
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=x11_windows.sh
source "$(dirname "$0")/x11_windows.sh"

program=$1
close_window=$2
for tool in openbox xdotool xprop xwininfo xev; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

work=$(mktemp -d)
pid=
watcher_pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    [[ -n $watcher_pid ]] && kill "$watcher_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" openbox >/dev/null 2>&1 &
manager=$!
check_window() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p'; }
wait_until 10 "openbox did not start" eval '[[ -n $(check_window) ]]'

# What clients send the manager through the root window, from here on.
xev -root -event substructure >"$work/root.log" 2>&1 &
watcher_pid=$!
wait_until 10 "xev does not watch the root window" \
    eval 'xdotool set_desktop 0; grep -q _NET_CURRENT_DESKTOP "$work/root.log"'

kill -KILL "$manager"
wait "$manager" 2>/dev/null || true
check=$(check_window)
[[ -n $check ]] || fail "openbox took its name off the root window"
! xwininfo -id "$check" >/dev/null 2>&1 || fail "openbox's check window $check is still there"

root_width=$(xwininfo -root | awk '/Width:/ { print $2 }')
root_height=$(xwininfo -root | awk '/Height:/ { print $2 }')

# Without a manager the window is its own frame: it must be centred on the screen.
expect_centred() {
    local x y w h
    read -r x y w h < <(client_of "$1")
    local dx=$((2 * x + w - root_width)) dy=$((2 * y + h - root_height))
    ((dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4)) ||
        fail "$2: ${w}x${h}+${x}+${y} is not centred on the screen"
    echo "$2: ${w}x${h}+${x}+${y}, centred"
}

"$program" &
pid=$!
wait_until 10 "the main window did not appear" eval '[[ -n $(visible_windows) ]]'
main=$(visible_windows | head -n 1)
expect_centred "$main" "main window"

xdotool windowfocus --sync "$main"
xdotool key alt+h
wait_until 5 "Alt+H opened no menu" eval '(($(visible_windows | wc -l) > 1))'
xdotool key a
wait_until 5 "Alt+H, A opened no About window" eval '[[ -n $(about_window) ]]'
expect_centred "$(about_window)" "About window"
xdotool key Return
wait_until 5 "Enter did not close the About window" eval '[[ -z $(about_window) ]]'

"$close_window" "$main"
reap "$pid" 10
pid=
((exit_status == 0)) || fail "exit status $exit_status"
if grep -q _NET_REQUEST_FRAME_EXTENTS "$work/root.log"; then
    fail "the program asked a manager that had ended for frame sizes"
fi
echo "program after its window manager ended: passed"
