#!/usr/bin/env bash
# Installs the Debian 12 packages that a purpose needs and the machine lacks.
#   scripts/install-deps.sh run     build and start the program
#   scripts/install-deps.sh test    build and run every test
#   scripts/install-deps.sh bench   run the start-up benchmark
set -euo pipefail

build=(cmake ninja-build g++ pkg-config qt6-base-dev libxcb1-dev qt6-translations-l10n
       fonts-ipafont-gothic fonts-aoyagi-kouzan-t)
test=(clang libclang-rt-dev libgtest-dev libx11-dev xvfb xdotool x11-utils imagemagick
      desktop-file-utils appstream dpkg-dev file weston qt6-wayland openbox
      qt6-gtk-platformtheme)

bench=(libgtest-dev libx11-dev libxdamage-dev libxfixes-dev xvfb)

case "${1:-}" in
    run) wanted=("${build[@]}") ;;
    test) wanted=("${build[@]}" "${test[@]}") ;;
    bench) wanted=("${build[@]}" "${bench[@]}") ;;
    *) echo "usage: $0 run|test|bench" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"
