#!/usr/bin/env bash
# Runs a command inside a private Xvfb server on a free display, with no window manager.
#   run_with_xvfb.sh COMMAND [ARG...]
set -euo pipefail

command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; exit 1; }

fifo=$(mktemp -u)
mkfifo "$fifo"
# -noreset: an X server that resets when its last client leaves refuses the next one for a
# moment, which a test that starts the program again would meet now and then.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 30 display <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
"$@"
