#!/usr/bin/env bash
# Validates the AppStream metadata with appstreamcli, pedantically and offline, and fails on every
# error, warning, info and pedantic note, as AppStream 0.16 (Debian 12) and 1.0 (Debian 13) each
# word them; the tool itself exits 0 on all but errors. The metadata must also name its developer
# as this AppStream reads it: 0.16 knows only <developer_name>, 1.0 only <developer>.
#   metainfo_valid_test.sh APPSTREAMCLI METAINFO DEVELOPER
set -uo pipefail

appstreamcli=$1
metainfo=$2
developer=$3

fail() {
    echo "FAIL: $* ($("$appstreamcli" --version | head -n 1))" >&2
    exit 1
}

output=$("$appstreamcli" validate --pedantic --no-net "$metainfo" 2>&1)
status=$?
echo "$output"
# Both versions write a note as "E: id:line: tag detail" and end with "Validation was successful"
# or "Validation failed". An element this AppStream does not read is an info note too.
if [[ $status -ne 0 ]] || grep -Eq '^[EWIP]: ' <<<"$output" ||
    ! grep -q 'Validation was successful' <<<"$output"; then
    fail "appstreamcli finds faults in $metainfo"
fi

# What a software centre is given: the metadata as the distribution's catalogue holds it.
catalogue=$(mktemp --suffix=.yml)
trap 'rm -f "$catalogue"' EXIT
"$appstreamcli" convert --format=yaml "$metainfo" "$catalogue" >/dev/null ||
    fail "appstreamcli cannot convert $metainfo"
grep -qF "$developer" "$catalogue" ||
    fail "the catalogue made from $metainfo does not name the developer, $developer"
