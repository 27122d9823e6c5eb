#!/usr/bin/env bash
# Makes a Wine prefix ready to run the Windows program and its tests, and starts its server.
#   scripts/wine-prefix.sh [--null-display] [--dpi N] [--fonts FILE:FILE...] PREFIX
#
# Every later Wine command of the caller needs the same environment:
#   export WINEPREFIX=PREFIX WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
# and runs programs with the 64-bit loader itself, $(scripts/wine-prefix.sh --loader), since
# Debian's `wine` wrapper looks for a 32-bit Wine first. Stop the server with `wineserver -k`
# (with WINEPREFIX set) when done; it also ends by itself a minute after its last program.
#
# What it does, each time (about 5 s for a new prefix, under 2 s for an existing one):
# - creates PREFIX with wineboot if it holds no prefix yet; Wine's .NET and HTML add-ons stay
#   off (WINEDLLOVERRIDES above), as they would be downloaded;
# - display driver: --null-display selects Wine's null driver, which makes and paints windows
#   without any X server (in-process window tests); otherwise the X11 driver on $DISPLAY. Wine
#   reads the choice when its server starts, so the server is restarted after it is written;
# - --dpi N sets the display scale as LogPixels (96 = 100 %, 120, 144 = 150 %, 192); default 96;
# - font links: Wine has no Japanese interface face, so the faces it draws its own menu bars,
#   message boxes and dialogs in (Tahoma through "MS Shell Dlg", and Liberation Sans where
#   Tahoma is missing) are linked to IPAPGothic (Debian's fonts-ipafont-gothic) for the
#   characters they lack; the program itself finds its Japanese faces on its own;
# - --fonts FILE:FILE... (none if empty): the prefix sees only these of the machine's fonts,
#   besides Wine's own (fonts-wine's, which Wine's loader here does not find by itself), so that a test sees what a Windows machine with just those faces would
#   draw. The script writes PREFIX/fonts.conf, and every later Wine command of the caller needs
#   FONTCONFIG_FILE=PREFIX/fonts.conf too; Wine's dialog faces are linked to the first file's
#   face instead, if it has one;
# - no crash dialog: a crashing program ends instead of waiting for a click;
# - starts the server for good (wineserver -p60) and runs one program through it, so that Wine's
#   own start-up services are running before the first timed or captured program.
set -euo pipefail

loader=
for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)"; do
    if [[ -n $candidate && -x $candidate ]]; then
        loader=$candidate
        break
    fi
done
server=$(dirname "${loader:-/usr/lib/wine/wine64}")/wineserver
[[ -x $server ]] || server=$(command -v wineserver || true)

driver=x11
dpi=96
prefix=
only_fonts=false
fonts=
while [[ $# -gt 0 ]]; do
    case $1 in
        --loader)
            [[ -n $loader ]] || { echo "wine64 is not installed (Debian package wine64)" >&2; exit 1; }
            echo "$loader"
            exit 0
            ;;
        --null-display) driver=null ;;
        --dpi) dpi=${2:?--dpi needs a number}; shift ;;
        --fonts) only_fonts=true; fonts=${2?--fonts needs a list of files}; shift ;;
        -*) echo "usage: $0 [--null-display] [--dpi N] PREFIX | --loader" >&2; exit 2 ;;
        *) prefix=$1 ;;
    esac
    shift
done
[[ -n $prefix ]] || { echo "usage: $0 [--null-display] [--dpi N] PREFIX | --loader" >&2; exit 2; }
[[ -n $loader && -n $server ]] || { echo "wine64 is not installed (Debian package wine64)" >&2; exit 1; }
[[ $dpi =~ ^[0-9]+$ ]] || { echo "--dpi needs a number, not $dpi" >&2; exit 2; }

mkdir -p "$prefix"
export WINEPREFIX
WINEPREFIX=$(cd "$prefix" && pwd)

# The face Wine's dialogs are linked to, as the file and the face's name.
link_file=ipagp.ttf
link_face=IPAPGothic
if $only_fonts; then
    rm -rf "$WINEPREFIX/fonts"
    mkdir -p "$WINEPREFIX/fonts"
    link_file=
    link_face=
    IFS=: read -r -a font_files <<<"$fonts"
    for file in "${font_files[@]}"; do
        [[ -f $file ]] || { echo "no font file $file" >&2; exit 1; }
        ln -s "$file" "$WINEPREFIX/fonts/"
        if [[ -z $link_file ]]; then
            link_file=$(basename "$file")
            # A collection holds several faces: the Japanese one where there is one.
            link_face=$(fc-scan --format '%{family[0]}\n' "$file" | grep -m1 ' JP$' ||
                        fc-scan --format '%{family[0]}\n' "$file" | head -n 1)
        fi
    done
    cat >"$WINEPREFIX/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$WINEPREFIX/fonts</dir>
  <!-- Wine's own faces (fonts-wine), Tahoma among them, as every Windows has its Latin ones. -->
  <dir>/usr/share/wine/fonts</dir>
  <cachedir>$WINEPREFIX/fontconfig-cache</cachedir>
</fontconfig>
EOF
    export FONTCONFIG_FILE=$WINEPREFIX/fonts.conf
fi
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all

# A server left running from an earlier call would keep the old settings.
"$server" -k >/dev/null 2>&1 || true
# Wine's output is only noise here; its failures show in the checks below.
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    "$loader" wineboot -i >/dev/null 2>&1 || true
fi
"$server" -w
[[ -f $WINEPREFIX/system.reg ]] || { echo "wineboot made no prefix in $WINEPREFIX" >&2; exit 1; }

# A REG_MULTI_SZ value as REGEDIT4 writes it: hex(7), the strings' bytes, each ended by 0.
multi_sz() {
    local text
    for text in "$@"; do
        printf '%s' "$text" | od -An -tx1 -v | tr -s ' \n' ',,'
        printf '00,'
    done
    printf '00'
}
font_links=
if [[ -n $link_file ]]; then
    link=$(multi_sz "$link_file,$link_face" | sed 's/^,//')
    font_links="[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]
\"Tahoma\"=hex(7):$link
\"MS Shell Dlg\"=hex(7):$link
\"MS Shell Dlg 2\"=hex(7):$link
\"Liberation Sans\"=hex(7):$link"
fi

registry=$(mktemp --suffix=.reg)
trap 'rm -f "$registry"' EXIT
dword=$(printf '%08x' "$dpi")
cat >"$registry" <<EOF
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]
"Graphics"="$driver"

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$dword

[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]
"LogPixels"=dword:$dword

$font_links
EOF
"$loader" regedit /S "$(WINEDEBUG=-all "$loader" winepath -w "$registry" 2>/dev/null)" \
    >/dev/null 2>&1
"$server" -w

# Anything a test inherits from this script (the output pipe of a test runner) would be held
# open by the server, so it starts with none of it.
setsid "$server" -p60 </dev/null >/dev/null 2>&1 || true
"$loader" cmd /c ver </dev/null >/dev/null 2>&1
grep -q "\"Graphics\"=\"$driver\"" "$WINEPREFIX/user.reg" ||
    { echo "the prefix did not take the settings" >&2; exit 1; }
