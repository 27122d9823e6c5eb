#!/usr/bin/env bash
# Fails if any ELF file under the given folders carries an RPATH or RUNPATH, and if none of
# the given must-have files was among those checked.
#   no_runpath_test.sh FOLDER... -- MUST_CHECK...
set -euo pipefail

folders=()
while [[ $# -gt 0 && $1 != -- ]]; do
    folders+=("$1")
    shift
done
shift
must=("$@")

checked=0
bad=()
while IFS= read -r -d '' file; do
    [[ $(head -c 4 "$file" | od -An -tx1 | tr -d ' ') == 7f454c46 ]] || continue
    checked=$((checked + 1))
    paths=$(readelf --dynamic --wide "$file" | grep -E '\((RPATH|RUNPATH)\)' || true)
    [[ -z $paths ]] || bad+=("$file: ${paths##*: }")
done < <(find "${folders[@]}" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)

for file in "${must[@]}"; do
    [[ -f $file ]] || bad+=("$file: missing, so not checked")
done
if [[ ${#bad[@]} -gt 0 ]]; then
    printf 'FAIL: %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "$checked ELF files, none with an RPATH or RUNPATH"
