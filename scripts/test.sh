#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite, the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzzers for a bounded number of runs, and
# the Windows program cross-built with mingw-w64 and tested under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --workflow --preset ci
cmake --workflow --preset asan
cmake --workflow --preset fuzz
cmake --workflow --preset windows
