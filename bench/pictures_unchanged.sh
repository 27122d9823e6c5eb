#!/usr/bin/env bash
# Whether a change left the windows' pictures alone: builds bench/window_pictures at commit BASE
# and from the sources as they stand, and compares what the two write, file by file and byte
# for byte, in the C locale and in Japanese. Exit status 1 where any picture differs.
#   bench/pictures_unchanged.sh BASE
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -eq 1 ]] || { echo "usage: $0 BASE" >&2; exit 2; }
scripts/install-deps.sh bench
base=$(git rev-parse --verify "$1^{commit}")

work=$(mktemp -d)
trap 'git worktree remove --force "$work/base" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
git worktree add --quiet --detach "$work/base" "$base"

# build SOURCE_DIR BUILD_DIR: the picture writer of those sources.
build() {
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DTOKIMEKURI_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build "$2" --target window_pictures >/dev/null
}
build "$work/base" "$work/base/build/pictures"
build . "${BENCH_BUILD_DIR:-build/bench}"

status=0
for locale in C ja_JP.UTF-8; do
    for side in base head; do
        writer=$work/base/build/pictures/bench/window_pictures
        [[ $side == head ]] && writer=${BENCH_BUILD_DIR:-build/bench}/bench/window_pictures
        LANG=$locale LC_ALL=$locale QT_QPA_PLATFORM=offscreen "$writer" "$work/$side-$locale" \
            2>/dev/null
    done
    count=$(find "$work/base-$locale" -type f | wc -l)
    if diff -rq "$work/base-$locale" "$work/head-$locale" >&2; then
        echo "$locale: all $count pictures byte-identical to ${base:0:12}'s"
    else
        echo "$locale: pictures differ from ${base:0:12}'s (above)"
        status=1
    fi
done
exit "$status"
