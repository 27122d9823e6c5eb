#!/usr/bin/env bash
# The portable zip: one folder holding the exe, the brush face it loads from beside itself and
# the licences (the program's, the brush face's, and that of mingw-w64's runtime linked into the
# exe), nothing else; every entry intact.
#   zip_test.sh ZIP VERSION BRUSH_FACE LICENSE
set -euo pipefail
# shellcheck source=../e2e/common.sh
source "$(dirname "$0")/../e2e/common.sh"

zip=$1
version=$2
brush_face=$3
licence=$4
command -v unzip >/dev/null || fail "unzip is not installed"

top="tokimekuri-$version-windows-x64"
[[ $(basename "$zip") == "$top.zip" ]] || fail "the zip is named $(basename "$zip")"
unzip -tq "$zip" >/dev/null || fail "the zip is damaged: $(unzip -tq "$zip" 2>&1 | tail -n 3)"

expected="$top/
$top/AoyagiKouzanT-copyright.txt
$top/AoyagiKouzanT.ttf
$top/LICENSE.txt
$top/mingw-w64-copyright.txt
$top/tokimekuri.exe"
entries=$(unzip -Z1 "$zip" | sort)
[[ $entries == "$expected" ]] || fail "the zip holds:
$entries
expected:
$expected"

same() {  # ENTRY FILE
    cmp -s <(unzip -p "$zip" "$top/$1") "$2" || fail "$1 in the zip differs from $2"
}
same AoyagiKouzanT.ttf "$brush_face"
same LICENSE.txt "$licence"
grep -q 'public-domain' <(unzip -p "$zip" "$top/AoyagiKouzanT-copyright.txt") ||
    fail "the brush face's licence does not say it is in the public domain"
echo "zip: passed"
