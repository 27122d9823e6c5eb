#!/usr/bin/env bash
# The shipped exe as a file: a 64-bit Windows GUI program under 1 MiB, with address-space
# randomisation and no-execute data, that imports only DLLs every Windows 10 and 11 has.
#   exe_file_test.sh EXE
set -euo pipefail
# shellcheck source=../e2e/common.sh
source "$(dirname "$0")/../e2e/common.sh"

exe=$1
objdump=x86_64-w64-mingw32-objdump
command -v "$objdump" >/dev/null || fail "$objdump is missing (binutils-mingw-w64-x86-64)"
headers=$("$objdump" -p "$exe") || fail "$exe is not a PE file"

grep -qE 'file format pei-x86-64$' <<<"$headers" || fail "not an x86-64 PE file"
grep -qE '^Magic[[:space:]]+020b[[:space:]]+\(PE32\+\)' <<<"$headers" || fail "not PE32+"
# A console program would open a console window beside its own.
grep -qE '^Subsystem[[:space:]]+00000002[[:space:]]+\(Windows GUI\)' <<<"$headers" ||
    fail "not a Windows GUI program: $(grep Subsystem <<<"$headers")"
flags=$(sed -n 's/^DllCharacteristics[[:space:]]*\([0-9a-fA-F]*\)$/\1/p' <<<"$headers")
((16#$flags & 0x40)) || fail "no address-space randomisation (DYNAMIC_BASE): $flags"
((16#$flags & 0x100)) || fail "data is executable (no NX_COMPAT): $flags"

size=$(stat -c %s "$exe")
((size < 1024 * 1024)) || fail "$size bytes, 1 MiB or more"

# Windows' own DLLs; a DLL of the compiler's runtime (libstdc++-6.dll, libgcc_s_seh-1.dll,
# libwinpthread-1.dll) is not there on a user's machine.
system_dlls=(advapi32.dll comctl32.dll comdlg32.dll dwmapi.dll gdi32.dll imm32.dll kernel32.dll
    msvcrt.dll ole32.dll oleacc.dll oleaut32.dll shcore.dll shell32.dll shlwapi.dll user32.dll
    usp10.dll uxtheme.dll version.dll)
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]')
[[ -n $imports ]] || fail "no imports found"
for dll in $imports; do
    printf '%s\n' "${system_dlls[@]}" | grep -qxF "$dll" || fail "imports $dll, which is not a Windows system DLL"
done
echo "exe file: $size bytes; imports ${imports//$'\n'/ }"
