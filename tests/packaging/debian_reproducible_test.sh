#!/usr/bin/env bash
# The Debian package is reproducible: the package the package test built is byte-identical to a
# second build of the same sources made now, later than that one, from a scratch copy under a
# path with a space and Japanese characters, with another umask, locale and time zone.
#   debian_reproducible_test.sh SOURCE_DIR DEB
set -euo pipefail

source_dir=$1
first=$(realpath "$2")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/tokimekuri-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
root="$work/トキメクリ の ビルド"
copy=$root/tokimekuri
mkdir -p "$copy"
# The sources as they stand (tracked and new files, nothing ignored, so no build folders), built
# as scripts/package.sh builds them; lintian, which package.sh runs too, has its own test.
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && while IFS= read -r -d '' file; do
        [[ -e $file ]] && printf '%s\0' "$file"
    done) |
    tar -C "$source_dir" --null -T - -cf - | tar -C "$copy" -xf -
# A locale other than this one's, where there is one.
locale=C.UTF-8
[[ ${LC_ALL:-${LANG:-}} == C.UTF-8 ]] && locale -a 2>/dev/null | grep -qix 'ja_JP.utf8' &&
    locale=ja_JP.UTF-8
(
    umask 077
    export LC_ALL=$locale LANG=$locale TZ=Asia/Tokyo
    cd "$copy"
    dpkg-buildpackage -us -uc -b --jobs-try=auto >"$work/package.log" 2>&1 ||
        { tail -n 30 "$work/package.log"; exit 1; }
) || fail "the second build failed"

second="$root/$(basename "$first")"
[[ -f $second ]] || fail "the second build made no $(basename "$first")"
echo "$(sha256sum <"$first" | cut -d' ' -f1)  $first"
echo "$(sha256sum <"$second" | cut -d' ' -f1)  $second"
cmp "$first" "$second" >&2 || fail "a second build gave another package"
echo "reproducible: the Debian package"
