#!/usr/bin/env bash
# The Windows files are reproducible: the exe, the zip and the installer of this build are
# byte-identical to those of a second build of the same sources made now, later than this one,
# in another folder (a copy of the sources and a build folder under a path with a space and
# Japanese characters), with another umask, locale and time zone.
#   reproducible_test.sh SOURCE_DIR RELEASE_DATE EXE ZIP SETUP
# RELEASE_DATE is the build's fallback for SOURCE_DATE_EPOCH where the sources have no Git
# history; the second build is given the epoch this build took, as a copy has no history.
set -euo pipefail
# shellcheck source=../e2e/common.sh
source "$(dirname "$0")/../e2e/common.sh"

source_dir=$(realpath "$1")
release_date=$2
shift 2
first=("$(realpath "$1")" "$(realpath "$2")" "$(realpath "$3")")

# shellcheck source=../second_build.sh
source "$(dirname "$0")/../second_build.sh"
copy_sources_to_second_root "$source_dir" source

epoch=$("$source_dir/packaging/windows/with_source_date_epoch.sh" "$source_dir" "$release_date" \
    printenv SOURCE_DATE_EPOCH)
# A locale other than this one's, where there is one.
locale=C.UTF-8
[[ ${LC_ALL:-${LANG:-}} == C.UTF-8 ]] && locale -a 2>/dev/null | grep -qix 'ja_JP.utf8' &&
    locale=ja_JP.UTF-8
build="$root/build"
(
    umask 077
    export SOURCE_DATE_EPOCH=$epoch LC_ALL=$locale LANG=$locale TZ=Asia/Tokyo
    cd "$copy"
    cmake --preset windows -B "$build" -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1 ||
        { tail -n 30 "$work/configure.log"; exit 1; }
    cmake --build "$build" --target tokimekuri_windows_package >"$work/build.log" 2>&1 ||
        { tail -n 30 "$work/build.log"; exit 1; }
) || fail "the second build failed"

built() { sed -n "s/^$1:INTERNAL=//p" "$build/CMakeCache.txt"; }
second=("$(built TOKIMEKURI_WINDOWS_STAGE)/tokimekuri.exe" "$(built TOKIMEKURI_WINDOWS_ZIP)"
        "$(built TOKIMEKURI_WINDOWS_SETUP)")
different=()
for i in 0 1 2; do
    echo "$(sha256sum <"${first[i]}" | cut -d' ' -f1)  ${first[i]}"
    echo "$(sha256sum <"${second[i]}" | cut -d' ' -f1)  ${second[i]}"
    cmp "${first[i]}" "${second[i]}" >&2 || different+=("$(basename "${first[i]}")")
done
((${#different[@]} == 0)) || fail "a second build gave other bytes: ${different[*]}"
echo "reproducible: the exe, the zip and the installer"
