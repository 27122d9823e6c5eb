#!/usr/bin/env bash
# Installs the Debian packages that a purpose needs and the machine lacks, on Debian 12 (bookworm)
# or Debian 13 (trixie).
#   scripts/install-deps.sh run       build and start the program
#   scripts/install-deps.sh test      build and run every test
#   scripts/install-deps.sh test-ci   build and run the ci preset's tests
#   scripts/install-deps.sh bench     run the start-up benchmark
#   scripts/install-deps.sh bench-desktop     the same with the fonts of a Japanese desktop
#   scripts/install-deps.sh package   build the Debian package and check it with lintian
#   scripts/install-deps.sh package-windows   build the Windows installer and zip
#   scripts/install-deps.sh bench-windows     run the Windows start-up benchmark under Wine
#   scripts/install-deps.sh test-fresh        build and test in a fresh Debian 12 or 13 (as root)
set -euo pipefail
cd "$(dirname "$0")/.."

# The one package whose name differs between the releases: the tests' weston module builds
# against the development files of the release's weston (10 on Debian 12, 14 on Debian 13).
# shellcheck source=/dev/null
release=$(. /etc/os-release 2>/dev/null && echo "${ID:-}/${VERSION_CODENAME:-}/${PRETTY_NAME:-}") ||
    release="//a system without an os-release file"
case "$release" in
    debian/bookworm/*) weston_dev=libweston-10-dev ;;
    debian/trixie/*) weston_dev=libweston-14-dev ;;
    *) echo "$0: knows the packages of Debian 12 (bookworm) and Debian 13 (trixie), not of" \
            "${release##*/}" >&2
       exit 1 ;;
esac

build=(cmake ninja-build g++ pkg-config qt6-base-dev libfontconfig-dev libxcb1-dev libwayland-dev
       qt6-translations-l10n fonts-ipafont-gothic fonts-aoyagi-kouzan-t)
test=(clang libclang-rt-dev libgtest-dev libx11-dev xvfb xdotool x11-utils imagemagick
      desktop-file-utils appstream dpkg-dev file binutils binutils-mingw-w64-x86-64
      weston qt6-wayland openbox qt6-gtk-platformtheme locales fonts-noto-cjk)
# The Windows program's tests under Wine. Its window tests draw their captions in each Japanese
# Gothic face Debian ships, and in the message font linked to a Japanese face the program does
# not look for.
test_windows=(googletest g++-mingw-w64-x86-64-posix wine wine64 fonts-wine unzip
              fonts-morisawa-bizud-gothic fonts-ipafont-mincho)
# X11 window managers for the tests, without what their desktops recommend (KDE's would bring
# some 600 more packages): kwin with its Breeze title bars, metacity, MATE's marco with the
# settings schemas it reads at start, fluxbox, xfwm4; xrandr for two monitors.
test_bare=(kwin-x11 kwin-style-breeze metacity marco mate-settings-daemon-common fluxbox xfwm4
           x11-xserver-utils)
# The screen reader Orca, read through the accessibility bus, speaking through speech-dispatcher
# and its eSpeak NG module (into ALSA's null device in the tests), without its Braille support.
test_bare+=(orca at-spi2-core speech-dispatcher speech-dispatcher-espeak-ng)
# The window tests compare the windows in these locales with C.UTF-8.
test_locales=(ja_JP.UTF-8 zh_CN.UTF-8 ko_KR.UTF-8)
# Wayland desktops: a weston module of the tests' own, GNOME's mutter with its Xwayland, sway.
test+=("$weston_dev" mutter xwayland dbus-daemon sway)

# The pictures are compared in the test locales too, which the locales package generates.
bench=(libgtest-dev libx11-dev libxdamage-dev libxfixes-dev xvfb xdotool valgrind locales fontconfig)
# The fonts a Debian desktop installed in Japanese has besides ours: task-japanese-desktop's
# (VL Gothic, IPA Gothic and Mincho), task-desktop's (Symbola), desktop-base's (Quicksand) and
# GNOME's (Cantarell). Every face installed makes the font configuration longer to read, for
# the program and the floor alike.
desktop_fonts=(fonts-vlgothic fonts-ipafont fonts-symbola fonts-quicksand fonts-cantarell)

# The Windows program, cross-built with mingw-w64 and packed with NSIS and zip. The licence
# texts it ships come from the documentation of mingw-w64-x86-64-dev and fonts-aoyagi-kouzan-t;
# the toolchain file names wine64 as the runner of what it builds.
windows=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 zip
         mingw-w64-x86-64-dev nsis fonts-aoyagi-kouzan-t wine64)
bench_windows=(g++ libx11-dev libxdamage-dev xvfb xdotool googletest wine fonts-wine
               fonts-ipafont-gothic)

# Besides these, the package build needs the Build-Depends of debian/control.
package=(dpkg-dev lintian)

# The tests on a fresh Debian make its chroot with debootstrap, which checks the archive's
# signatures with Debian's keyring.
test_fresh=(debootstrap debian-archive-keyring)

build_deps=false
bare=()
locales=()
case "${1:-}" in
    run) wanted=("${build[@]}") ;;
    test) wanted=("${build[@]}" "${test[@]}" "${test_windows[@]}" "${package[@]}" "${windows[@]}")
          bare=("${test_bare[@]}"); build_deps=true; locales=("${test_locales[@]}") ;;
    test-ci) wanted=("${build[@]}" "${test[@]}" "${package[@]}")
             bare=("${test_bare[@]}"); build_deps=true; locales=("${test_locales[@]}") ;;
    bench) wanted=("${build[@]}" "${bench[@]}"); locales=("${test_locales[@]}") ;;
    bench-desktop) wanted=("${build[@]}" "${bench[@]}" "${desktop_fonts[@]}")
                   locales=("${test_locales[@]}") ;;
    package) wanted=("${package[@]}"); build_deps=true ;;
    package-windows) wanted=("${windows[@]}") ;;
    bench-windows) wanted=("${windows[@]}" "${bench_windows[@]}") ;;
    test-fresh) wanted=("${test_fresh[@]}") ;;
    *) echo "usage: $0 run|test|test-ci|bench|bench-desktop|package|package-windows|bench-windows|test-fresh" >&2
       exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
missing_bare=()
for package in "${bare[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing_bare+=("$package")
done
# dpkg-checkbuilddeps comes with dpkg-dev; without it, assume the worst.
build_deps_missing=false
if $build_deps && ! { command -v dpkg-checkbuilddeps >/dev/null &&
                      dpkg-checkbuilddeps debian/control 2>/dev/null; }; then
    build_deps_missing=true
fi
# locale -a names them in lower case, with "utf8".
missing_locales=()
for locale in "${locales[@]}"; do
    name=$(tr '[:upper:]' '[:lower:]' <<<"${locale/UTF-8/utf8}")
    locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | grep -qx "$name" ||
        missing_locales+=("$locale")
done
[[ ${#missing[@]} -eq 0 && ${#missing_bare[@]} -eq 0 && ${#missing_locales[@]} -eq 0 ]] &&
    ! $build_deps_missing && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another install may be running: wait for it rather than fail.
apt_get() { "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@"; }

# apt-get cannot wait for the lock of the package lists; try again while another update has it.
update_package_lists() {
    local error
    for _ in $(seq 60); do
        error=$(apt_get update -qq 2>&1 >/dev/null) && return 0
        grep -q 'Could not get lock' <<<"$error" || break
        sleep 10
    done
    echo "$error" >&2
    return 1
}

if [[ ${#missing[@]} -gt 0 || ${#missing_bare[@]} -gt 0 ]] || $build_deps_missing; then
    update_package_lists
fi
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    apt_get install -y -qq "${missing[@]}"
fi
if $build_deps_missing; then
    echo "Installing the build dependencies of debian/control"
    apt_get build-dep -y -qq ./
fi
if [[ ${#missing_bare[@]} -gt 0 ]]; then
    echo "Installing without recommended packages: ${missing_bare[*]}"
    apt_get install -y -qq --no-install-recommends "${missing_bare[@]}"
fi
for locale in "${missing_locales[@]}"; do
    echo "Generating the locale $locale"
    "${sudo[@]}" localedef -i "${locale%%.*}" -f UTF-8 "$locale"
done
