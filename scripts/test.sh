#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite, the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzzers for a bounded number of runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --workflow --preset ci
cmake --workflow --preset asan
cmake --workflow --preset fuzz
