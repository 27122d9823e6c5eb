#!/usr/bin/env bash
# Cross-builds the Windows program with mingw-w64 (the windows preset: Release, static) and
# writes its installer and its portable zip into dist/ (or the folder given):
#   scripts/package-windows.sh [output folder]
#   -> tokimekuri-VERSION-setup.exe, tokimekuri-VERSION-windows-x64.zip
# The build has a folder of its own without the tests, which need Wine and GoogleTest.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-dist}")
scripts/install-deps.sh package-windows

build=build/windows-package
cmake --preset windows -B "$build" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target tokimekuri_windows_package

# Where the build put them; the version is in their names.
built() { sed -n "s/^$1:INTERNAL=//p" "$build/CMakeCache.txt"; }
setup=$(built TOKIMEKURI_WINDOWS_SETUP)
zip=$(built TOKIMEKURI_WINDOWS_ZIP)
mkdir -p "$out"
cp "$setup" "$zip" "$out/"
echo "Built $out/$(basename "$setup") and $out/$(basename "$zip")"
