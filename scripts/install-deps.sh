#!/usr/bin/env bash
# Installs the Debian 12 packages that a purpose needs and the machine lacks.
#   scripts/install-deps.sh run       build and start the program
#   scripts/install-deps.sh test      build and run every test
#   scripts/install-deps.sh bench     run the start-up benchmark
#   scripts/install-deps.sh package   build the Debian package and check it with lintian
#   scripts/install-deps.sh package-windows   build the Windows installer and zip
#   scripts/install-deps.sh bench-windows     run the Windows start-up benchmark under Wine
set -euo pipefail
cd "$(dirname "$0")/.."

build=(cmake ninja-build g++ pkg-config qt6-base-dev libfontconfig-dev libxcb1-dev
       qt6-translations-l10n fonts-ipafont-gothic fonts-aoyagi-kouzan-t)
test=(clang libclang-rt-dev libgtest-dev libx11-dev xvfb xdotool x11-utils imagemagick
      desktop-file-utils appstream dpkg-dev file binutils binutils-mingw-w64-x86-64
      weston qt6-wayland openbox qt6-gtk-platformtheme
      googletest g++-mingw-w64-x86-64-posix wine wine64 fonts-wine unzip)

bench=(libgtest-dev libx11-dev libxdamage-dev libxfixes-dev xvfb xdotool valgrind)

# The Windows program, cross-built with mingw-w64 and packed with NSIS. The licence texts it
# ships come from the documentation of mingw-w64-x86-64-dev and fonts-aoyagi-kouzan-t; the
# toolchain file names wine64 as the runner of what it builds.
windows=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
         mingw-w64-x86-64-dev nsis fonts-aoyagi-kouzan-t wine64)
bench_windows=(g++ libx11-dev libxdamage-dev xvfb googletest wine fonts-wine
               fonts-ipafont-gothic)

# Besides these, the package build needs the Build-Depends of debian/control.
package=(dpkg-dev lintian)

build_deps=false
case "${1:-}" in
    run) wanted=("${build[@]}") ;;
    test) wanted=("${build[@]}" "${test[@]}" "${package[@]}" "${windows[@]}"); build_deps=true ;;
    bench) wanted=("${build[@]}" "${bench[@]}") ;;
    package) wanted=("${package[@]}"); build_deps=true ;;
    package-windows) wanted=("${windows[@]}") ;;
    bench-windows) wanted=("${windows[@]}" "${bench_windows[@]}") ;;
    *) echo "usage: $0 run|test|bench|package|package-windows|bench-windows" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
# dpkg-checkbuilddeps comes with dpkg-dev; without it, assume the worst.
build_deps_missing=false
if $build_deps && ! { command -v dpkg-checkbuilddeps >/dev/null &&
                      dpkg-checkbuilddeps debian/control 2>/dev/null; }; then
    build_deps_missing=true
fi
[[ ${#missing[@]} -eq 0 ]] && ! $build_deps_missing && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
fi
if $build_deps_missing; then
    echo "Installing the build dependencies of debian/control"
    "${sudo[@]}" apt-get build-dep -y -qq ./
fi
