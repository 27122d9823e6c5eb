#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite, the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzzers for a bounded number of runs, and
# the Windows program cross-built with mingw-w64 and tested under Wine. At the end it fails if
# anything the tests started still runs, and ends it.
#   scripts/test.sh                  every workflow: ci, asan, fuzz and windows
#   scripts/test.sh WORKFLOW...      only these, with only the packages they need
set -euo pipefail
cd "$(dirname "$0")/.."

workflows=("$@")
[[ ${#workflows[@]} -gt 0 ]] || workflows=(ci asan fuzz windows)
purpose=test-ci
for workflow in "${workflows[@]}"; do
    case $workflow in
        ci) ;;
        asan | fuzz | windows) purpose="test" ;;
        *) echo "usage: $0 [ci|asan|fuzz|windows]..." >&2; exit 2 ;;
    esac
done
scripts/install-deps.sh "$purpose"

# Every process the tests start, and those started on their behalf (a bus's activated services),
# carries this in its environment, which the check at the end looks for.
export TOKIMEKURI_TEST_RUN=$$-$RANDOM$RANDOM
check_leftovers() {
    local status=$?
    scripts/leftover-processes.sh || status=1
    exit "$status"
}
trap check_leftovers EXIT
for workflow in "${workflows[@]}"; do
    cmake --workflow --preset "$workflow"
done
