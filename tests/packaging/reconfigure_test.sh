#!/usr/bin/env bash
# Configures the source twice in a scratch folder, as a second run of the test command or an
# install does, and fails if the second configure links any program with an RPATH. With
# -DCMAKE_SKIP_RPATH=OFF, for a Qt outside the system's library path, the RPATH must stay.
#   reconfigure_test.sh SOURCE_DIR CXX_COMPILER
set -euo pipefail

source_dir=$1
compiler=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Configures build folder $1 twice, the first time with the options that follow.
configure_twice() {
    local build=$1
    shift
    cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
        -DBUILD_TESTING=OFF "$@" >/dev/null
    cmake -S "$source_dir" -B "$build" >/dev/null
}

# The RPATH options of the link lines, one a line.
rpath_options() { grep -o -e '-Wl,-rpath[^ ]*' "$1/build.ninja" | sort -u || true; }

configure_twice "$work/default"
options=$(rpath_options "$work/default")
[[ -z $options ]] || fail "the second configure links with an RPATH: $options"

configure_twice "$work/kept" -DCMAKE_SKIP_RPATH=OFF
[[ -n $(rpath_options "$work/kept") ]] ||
    fail "-DCMAKE_SKIP_RPATH=OFF did not last to the second configure"
echo "no RPATH after a second configure; -DCMAKE_SKIP_RPATH=OFF keeps it"
