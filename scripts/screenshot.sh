#!/usr/bin/env bash
# Builds the program and writes a screenshot of its real window, taken under Xvfb, to
# docs/screenshot.png (or the path given).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshot.png}")
scripts/install-deps.sh test
cmake --preset release >/dev/null
cmake --build --preset release
mkdir -p "$(dirname "$out")"

tests/e2e/run_with_xvfb.sh bash -c '
    set -euo pipefail
    build/release/qt/main/tokimekuri &
    pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
        [[ -n $window ]] && break
        sleep 0.1
    done
    sleep 1  # let the first frame settle
    import -window "$window" "$1"
    kill "$pid"
' screenshot "$out"
echo "wrote $out"
