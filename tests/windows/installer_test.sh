#!/usr/bin/env bash
# Installs the program silently into a fresh Wine prefix, checks the files, the Start-menu
# shortcut and the uninstall entry, starts the program from the shortcut and closes it, then
# uninstalls with the entry's quiet command, as a script would, and checks that the files are
# gone when the command returns and that nothing of it is left, on disk or in the registry.
#   installer_test.sh SETUP STAGE VERSION     (inside an X server with no window manager)
# STAGE is the folder the installer was made from.
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../e2e/common.sh
source "$here/../e2e/common.sh"
# shellcheck source=wine.sh
source "$here/wine.sh"

setup=$(realpath "$1")
stage=$(realpath "$2")
version=$3
for tool in xdotool iconv; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

work=$(mktemp -d)
cleanup() {
    end_wine_prefix
    rm -rf "$work"
}
trap cleanup EXIT
on_fail() { print_wine_logs; }

new_wine_prefix
drive_c=$WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/Tokimekuri"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/トキメクリ.lnk"
uninstall_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tokimekuri'

# Every file and folder of drive C:, but for the temporary folders, which the system empties
# itself (the uninstaller runs from a copy there, removed at the next start of Windows).
files() {
    (cd "$drive_c" && find . \( -ipath './users/*/temp' -o -ipath './windows/temp' \) -prune -o -print) |
        sort
}

# The registry key $1 (with its subkeys) as UTF-8 text, into file $2; empty if there is none.
export_key() {
    rm -f "$work/export.reg"
    run_wine regedit.log regedit /E 'Z:'"${work//\//\\}"'\export.reg' "$1" || true
    if [[ -f $work/export.reg ]]; then
        iconv -f UTF-16 -t UTF-8 "$work/export.reg" | tr -d '\r' | sed 1d >"$2"
    else
        : >"$2"
    fi
}

# Everything under HKLM\Software and HKCU\Software, for the comparison after the uninstall.
export_software() {
    export_key 'HKEY_LOCAL_MACHINE\Software' "$1.machine"
    export_key 'HKEY_CURRENT_USER\Software' "$1.user"
    cat "$1.machine" "$1.user" >"$1"
}

files >"$work/files.before"
export_software "$work/registry.before"

# Install.
run_wine setup.log "$setup" /S || fail "the installer exited with status $?"
wait_for_wine

# The staged files, each the same, and the uninstaller beside them.
(cd "$stage" && find . -type f | sort) >"$work/staged"
(cd "$install_dir" && find . -type f | sort) >"$work/installed"
diff -u <(sort "$work/staged" - <<<"./uninstall.exe") "$work/installed" ||
    fail "the installed files differ from the staged ones"
while read -r file; do
    cmp -s "$stage/$file" "$install_dir/$file" || fail "$file differs from the staged one"
done <"$work/staged"
[[ -f $shortcut ]] || fail "no Start-menu shortcut"

# The uninstall entry of Apps & features, value by value.
export_key "$uninstall_key" "$work/entry"
install_path='C:\\Program Files\\Tokimekuri'
kib=$(du -k --apparent-size -s "$install_dir" | cut -f1)
size=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)$/\1/p' "$work/entry")
[[ -n $size ]] || fail "no EstimatedSize: $(cat "$work/entry")"
size=$((16#$size))
((size > kib - 16 && size <= kib)) || fail "EstimatedSize is $size KiB, the files $kib KiB"
expected=(
    "\"DisplayName\"=\"トキメクリ\""
    "\"DisplayVersion\"=\"$version\""
    "\"Publisher\"=\"トキメクリ開発チーム\""
    "\"DisplayIcon\"=\"$install_path\\\\tokimekuri.exe,0\""
    "\"InstallLocation\"=\"$install_path\""
    "\"UninstallString\"=\"\\\"$install_path\\\\uninstall.exe\\\"\""
    "\"NoModify\"=dword:00000001"
    "\"NoRepair\"=dword:00000001"
)
for line in "${expected[@]}"; do
    grep -qxF "$line" "$work/entry" || fail "the uninstall entry lacks $line: $(cat "$work/entry")"
done

# The program, started from its shortcut as from the Start menu, shows its window and ends
# when it is closed.
# In the background: where the shortcut leads nowhere, start waits on a message box.
run_wine start.log start /unix "$shortcut" &
window=
find_window() {
    window=$(windows_named トキメクリ | head -n 1)
    [[ -n $window ]]
}
wait_until 30 "no window named トキメクリ" find_window
pid=$(xdotool getwindowpid "$window")
xdotool windowfocus --sync "$window"
xdotool key alt+F4
wait_for_exit "$pid" 30 "the installed program did not end when its window was closed"

# Uninstall with the entry's quiet command, run from a batch file as a script would run it: cmd
# waits for each program of a batch file. When it returns, the files must be gone already, so
# that a script may install again at once.
quiet=$(sed -n 's/^"QuietUninstallString"="\(.*\)"$/\1/p' "$work/entry" | sed 's/\\\(.\)/\1/g')
[[ $quiet == *'uninstall.exe" /S _?=C:\Program Files\Tokimekuri'* ]] ||
    fail "the quiet uninstall command does not run the uninstaller in place (_?=): $quiet"
printf '@echo off\r\n%s\r\n' "$quiet" >"$work/uninstall.bat"
run_wine uninstall.log cmd /c 'Z:'"${work//\//\\}"'\uninstall.bat' ||
    fail "the quiet uninstall command exited with status $?"
left=$(find "$install_dir" "$shortcut" 2>/dev/null || true)
[[ -z $left ]] || fail "the quiet uninstall command returned before removing:"$'\n'"$left"
# Then everything else of it, once every process of the prefix has ended.
wait_for_wine

files >"$work/files.after"
diff -u "$work/files.before" "$work/files.after" >&2 || fail "the uninstall left files behind"
export_software "$work/registry.after"
diff -u "$work/registry.before" "$work/registry.after" >&2 ||
    fail "the uninstall left the registry changed"
echo "installer: passed"
