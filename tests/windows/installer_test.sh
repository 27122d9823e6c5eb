#!/usr/bin/env bash
# Installs the program silently into a fresh Wine prefix, in a folder whose name holds what
# cmd would take for its own (& ^ ( ) and a space) and Japanese, checks the files, the
# Start-menu shortcut and the uninstall entry and starts the program from the shortcut. While it
# runs, the entry's quiet uninstall command must fail and leave everything as it was; once the
# program is closed, it must succeed, with the files gone when it returns and nothing of it left,
# on disk or in the registry. Installed again, the uninstaller as Apps & features starts it
# (interactive) refuses in a message box while the program runs, again on 再試行, and once the
# program is closed, 再試行 removes everything. A folder name that cannot work (one with %) is
# refused.
#   installer_test.sh SETUP STAGE VERSION RUNNER   (inside an X server with no window manager)
# STAGE is the folder the installer was made from; RUNNER is run_command_line.exe, which runs
# the installer and the entry's commands as Windows programs do, with no shell between.
# Wine, like Windows, holds the file of a running program: it can be neither opened for writing
# nor deleted then, so the program itself holds its files here.
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../e2e/common.sh
source "$here/../e2e/common.sh"
# shellcheck source=wine.sh
source "$here/wine.sh"

setup=$(realpath "$1")
stage=$(realpath "$2")
version=$3
runner=$(realpath "$4")
for tool in xdotool iconv; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

# Wine in a Japanese locale (ANSI code page 932), as on a Japanese Windows: Wine's shell links
# keep their target only as an ANSI path, so in another locale the shortcut to a folder with
# Japanese in its name would lead nowhere (Windows keeps it in Unicode too).
locale -a 2>/dev/null | grep -qix 'ja_JP.utf8' ||
    { echo "no ja_JP.UTF-8 locale (scripts/install-deps.sh test makes it)" >&2; exit 1; }
export LC_ALL=ja_JP.UTF-8
work=$(mktemp -d)
cleanup() {
    end_wine_prefix
    rm -rf "$work"
}
trap cleanup EXIT
on_fail() { print_wine_logs; }

new_wine_prefix
# With no window manager to send WM_TAKE_FOCUS, Wine would keep its foreground window whatever
# X's focus; told to follow X's focus, it lets xdotool bring the program forward while the
# uninstaller's message box is in front, as a user's click would.
run_wine reg.log reg add 'HKCU\Software\Wine\X11 Driver' /v UseTakeFocus /d N /f ||
    fail "Wine's X11 driver setting was not written"
drive_c=$WINEPREFIX/drive_c
install_path='C:\Program Files\R&D ^ (試験) トキメクリ'
install_dir="$drive_c/Program Files/R&D ^ (試験) トキメクリ"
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

# Runs the command line $2 as a Windows program does, with no shell between, its output in the
# log $1; returns its status.
run_command_line() {
    printf '%s' "$2" >"$work/command_line.txt"
    run_wine "$1" "$runner" 'Z:'"${work//\//\\}"'\command_line.txt'
}

files >"$work/files.before"
export_software "$work/registry.before"

# A folder the quiet uninstall command could not name is refused, and nothing installed.
status=0
run_command_line setup.log "\"Z:${setup//\//\\}\" /S /D=C:\Program Files\100% %PATH%" || status=$?
((status != 0)) || fail "the installer took a folder with % in its name"
wait_for_wine
files >"$work/files.refused"
diff -u "$work/files.before" "$work/files.refused" >&2 || fail "the refused install left files"

# The staged files, each the same, the uninstaller beside them, and the shortcut.
(cd "$stage" && find . -type f | sort) >"$work/staged"
check_installed() {
    (cd "$install_dir" && find . -type f | sort) >"$work/installed"
    diff -u <(sort "$work/staged" - <<<"./uninstall.exe") "$work/installed" ||
        fail "$1: the installed files differ from the staged ones"
    while read -r file; do
        cmp -s "$stage/$file" "$install_dir/$file" || fail "$1: $file differs from the staged one"
    done <"$work/staged"
    [[ -f $shortcut ]] || fail "$1: no Start-menu shortcut"
}

# Installs silently into $install_path and checks the files; $1 says when, for the messages.
install() {
    run_command_line setup.log "\"Z:${setup//\//\\}\" /S /D=$install_path" ||
        fail "$1: the installer exited with status $?"
    wait_for_wine
    check_installed "$1"
}
install "after the install"

# The uninstall entry of Apps & features, value by value.
export_key "$uninstall_key" "$work/entry"
entry_path=${install_path//\\/\\\\} # as regedit writes it
kib=$(du -k --apparent-size -s "$install_dir" | cut -f1)
size=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)$/\1/p' "$work/entry")
[[ -n $size ]] || fail "no EstimatedSize: $(cat "$work/entry")"
size=$((16#$size))
((size > kib - 16 && size <= kib)) || fail "EstimatedSize is $size KiB, the files $kib KiB"
expected=(
    "\"DisplayName\"=\"トキメクリ\""
    "\"DisplayVersion\"=\"$version\""
    "\"Publisher\"=\"トキメクリ開発チーム\""
    "\"DisplayIcon\"=\"$entry_path\\\\tokimekuri.exe,0\""
    "\"InstallLocation\"=\"$entry_path\""
    "\"UninstallString\"=\"\\\"$entry_path\\\\uninstall.exe\\\"\""
    "\"NoModify\"=dword:00000001"
    "\"NoRepair\"=dword:00000001"
)
for line in "${expected[@]}"; do
    grep -qxF "$line" "$work/entry" || fail "the uninstall entry lacks $line: $(cat "$work/entry")"
done

# The program, started from its shortcut as from the Start menu, shows its window and ends
# when it is closed.
# In the background: where the shortcut leads nowhere, start waits on a message box.
window=
find_window() {
    window=$(windows_named トキメクリ | head -n 1)
    [[ -n $window ]]
}
start_program() {
    run_wine start.log start /unix "$shortcut" &
    wait_until 30 "no window named トキメクリ" find_window
    pid=$(xdotool getwindowpid "$window")
}
# Closed as Windows closes a window from its title bar or the taskbar: WM_CLOSE, which Wine's
# taskkill posts to the program's windows. Unlike a key, it does not depend on where the
# keyboard focus is while another program's message box is shown.
close_program() {
    run_wine taskkill.log taskkill /im tokimekuri.exe ||
        fail "taskkill could not ask the program to close (status $?)"
    wait_for_exit "$pid" 30 "the installed program did not end when its window was closed"
}
start_program

# The entry's quiet command, run as a script or a deployment tool runs it. While the program
# runs from the folder, it fails and leaves the files, the shortcut and the entry as they were.
quiet=$(sed -n 's/^"QuietUninstallString"="\(.*\)"$/\1/p' "$work/entry" | sed 's/\\\(.\)/\1/g')
[[ -n $quiet ]] || fail "no QuietUninstallString: $(cat "$work/entry")"
status=0
run_command_line uninstall.log "$quiet" || status=$?
((status != 0)) || fail "the quiet uninstall command succeeded while the program ran"
check_installed "after the quiet uninstall command while the program ran"
export_key "$uninstall_key" "$work/entry.kept"
diff -u "$work/entry" "$work/entry.kept" >&2 ||
    fail "the quiet uninstall command changed the entry while the program ran"
kill -0 "$pid" 2>/dev/null || fail "the program ended during the quiet uninstall command"

close_program

# Once it is closed, the command succeeds. When it returns, the files must be gone already, so
# that a script may install again at once.
run_command_line uninstall.log "$quiet" || fail "the quiet uninstall command exited with status $?"
left=$(find "$install_dir" "$shortcut" 2>/dev/null || true)
[[ -z $left ]] || fail "the quiet uninstall command returned before removing:"$'\n'"$left"
# Then everything else of it, once every process of the prefix has ended.
check_removed() {
    wait_for_wine
    files >"$work/files.after"
    diff -u "$work/files.before" "$work/files.after" >&2 || fail "$1 left files behind"
    export_software "$work/registry.after"
    diff -u "$work/registry.before" "$work/registry.after" >&2 ||
        fail "$1 left the registry changed"
}
check_removed "the uninstall"

# The interactive uninstaller, as Apps & features starts it: the entry's UninstallString, which
# hands the work to a copy of itself in the temporary folder and returns at once. The copy's
# window asks first; its default button (Return) goes on.
install "after the second install"
export_key "$uninstall_key" "$work/entry"
start_program
interactive=$(sed -n 's/^"UninstallString"="\(.*\)"$/\1/p' "$work/entry" | sed 's/\\\(.\)/\1/g')
[[ -n $interactive ]] || fail "no UninstallString: $(cat "$work/entry")"
run_command_line interactive.log "$interactive" || fail "the uninstaller exited with status $?"
title='トキメクリ アンインストール'
# The uninstaller's window: its title begins with $title, and no window owns it.
uninstaller=
find_uninstaller() {
    local candidate
    for candidate in $(xdotool search --all --onlyvisible --name . 2>/dev/null); do
        [[ $(xprop -id "$candidate" _NET_WM_NAME WM_TRANSIENT_FOR 2>/dev/null) == \
            *"= \"$title"*"WM_TRANSIENT_FOR:  not found."* ]] && uninstaller=$candidate
    done
    [[ -n $uninstaller ]]
}
wait_until 30 "no window of the uninstaller" find_uninstaller
xdotool windowfocus --sync "$uninstaller"
xdotool key Return

# Its refusal: a message box titled $title that the uninstaller's window owns, other than the
# window $1 (the one answered last, if any).
refusal=
find_refusal() {
    local candidate owner
    owner=$(printf '0x%x' "$uninstaller")
    refusal=
    for candidate in $(windows_named "$title"); do
        [[ $candidate != "${1:-}" &&
            $(xprop -id "$candidate" WM_TRANSIENT_FOR 2>/dev/null) == *"# $owner" ]] &&
            refusal=$candidate
    done
    [[ -n $refusal ]]
}
# Answers the refusal with 再試行, its default button: Return, as a user who reads it would.
retry() {
    xdotool windowfocus --sync "$refusal"
    xdotool key Return
}
wait_until 30 "the uninstaller did not refuse while the program ran" find_refusal
check_installed "while the uninstaller refused"
# 再試行 while the program still runs: the same refusal again, and nothing touched.
retry
wait_until 30 "the uninstaller did not refuse again on 再試行 while the program ran" \
    find_refusal "$refusal"
check_installed "after 再試行 while the program ran"
export_key "$uninstall_key" "$work/entry.kept"
diff -u "$work/entry" "$work/entry.kept" >&2 ||
    fail "the refusing uninstaller changed the entry"
kill -0 "$pid" 2>/dev/null || fail "the program ended while the uninstaller refused"

# Closed, the program lets 再試行 remove everything; the uninstaller's last page then closes on
# its default button.
close_program
retry
finished() {
    [[ ! -e $install_dir && ! -e $shortcut ]] && find_uninstaller
}
wait_until 60 "再試行 after the program was closed did not remove its files" finished
uninstaller_pid=$(xdotool getwindowpid "$uninstaller")
xdotool windowfocus --sync "$uninstaller"
xdotool key Return
wait_for_exit "$uninstaller_pid" 30 "the uninstaller did not end from its last page"
check_removed "the interactive uninstaller"
echo "installer: passed"
