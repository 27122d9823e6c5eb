#!/usr/bin/env bash
# The packaged program, built with Debian's -D_FORTIFY_SOURCE, calls exactly the known functions
# unfortified and no other: the functions lintian counts as fortifiable that it imports plain
# with none of their __NAME_chk variants beside them. lintian's hardening-no-fortify-functions,
# overridden for the whole program, would not name a new one.
#   debian_fortify_test.sh DEB PROGRAM HARDENED_FUNCTIONS KNOWN...
# HARDENED_FUNCTIONS is lintian's list of fortifiable functions, one a line.
set -euo pipefail

deb=$1
program=$2
list=$3
shift 3
known=$(printf '%s\n' "$@" | sort -u)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[[ -s $list ]] || fail "no list of fortifiable functions at $list"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root"
binary=$root/usr/bin/$program
[[ -f $binary ]] || fail "$deb holds no usr/bin/$program"

# The functions the program takes from its libraries, without their versions.
imports=$(readelf --dyn-syms --wide "$binary" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }' |
    sort -u)
fortifiable=$(grep -Ev '^[[:space:]]*(#|$)' "$list" | sort -u)
checked=$(sed -En 's/^__(.+)_chk$/\1/p' <<<"$imports" | sort -u)
plain=$(comm -12 <(echo "$imports") <(echo "$fortifiable"))
unfortified=$(comm -23 <(echo "$plain") <(echo "$checked"))

words() { paste -sd ' ' <<<"$1"; }
[[ $unfortified == "$known" ]] ||
    fail "$program calls '$(words "$unfortified")' unfortified, not '$(words "$known")'"
echo "$program calls only '$(words "$unfortified")' unfortified"
