#!/usr/bin/env bash
# The shipped exe as a file: a 64-bit Windows GUI program under 1 MiB, hardened (address-space
# randomisation with 64-bit entropy, no-execute data, terminal-server aware, the stack protector
# in its functions), that imports only DLLs every Windows 10 and 11 has.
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
[[ -n $flags ]] || fail "no DllCharacteristics in the header"
((16#$flags & 0x40)) || fail "no address-space randomisation (DYNAMIC_BASE): $flags"
((16#$flags & 0x20)) || fail "randomised with 32-bit entropy only (no HIGH_ENTROPY_VA): $flags"
((16#$flags & 0x100)) || fail "data is executable (no NX_COMPAT): $flags"
((16#$flags & 0x8000)) || fail "not terminal-server aware (no TERMINAL_SERVICE_AWARE): $flags"
# Randomisation moves the image only if it keeps its relocations.
grep -qE '^[[:space:]]*[0-9]+[[:space:]]+\.reloc[[:space:]]' < <("$objdump" -h "$exe") ||
    fail "no .reloc section: the image cannot be moved"

# The stack protector: functions of the program end by comparing the guard word they saved with
# the guard and, where it changed, call one function that does not return (libssp's
# __stack_chk_fail, whose message is in the file). The file is stripped, so they are counted in
# its code: "sub REG,[guard]; jne T" with "call F" at T.
grep -qaF '*** stack smashing detected ***' "$exe" ||
    fail "libssp's __stack_chk_fail is not linked in: no stack protector"
guarded=$("$objdump" -d -M intel "$exe" | awk '
    match($0, /^ +[0-9a-f]+:/) {
        address = substr($0, RSTART, RLENGTH - 1)
        sub(/^ +/, "", address)
        n = split($0, fields, "\t")
        code[address] = fields[n]
        order[++lines] = address
    }
    END {
        for (i = 1; i < lines; i++) {
            if (code[order[i]] !~ /^sub +r[a-z0-9]+,QWORD PTR \[r[a-z0-9]+\]/) continue
            if (code[order[i + 1]] !~ /^jne +0x[0-9a-f]+/) continue
            split(code[order[i + 1]], jump, /[ x]+/)
            if (code[jump[3]] !~ /^call +0x[0-9a-f]+/) continue
            split(code[jump[3]], call, /[ x]+/)
            checks[call[3]]++
        }
        most = 0
        for (f in checks) if (checks[f] > most) most = checks[f]
        print most
    }')
((guarded >= 10)) || fail "only $guarded functions check a stack guard: no stack protector"

size=$(stat -c %s "$exe")
((size < 1024 * 1024)) || fail "$size bytes, 1 MiB or more"

# Windows' own DLLs; a DLL of the compiler's runtime (libstdc++-6.dll, libgcc_s_seh-1.dll,
# libwinpthread-1.dll) is not there on a user's machine.
system_dlls=(advapi32.dll comctl32.dll comdlg32.dll dwmapi.dll gdi32.dll imm32.dll kernel32.dll
    msvcrt.dll ole32.dll oleacc.dll oleaut32.dll shcore.dll shell32.dll shlwapi.dll user32.dll
    usp10.dll uxtheme.dll version.dll)
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]')
[[ -n $imports ]] || fail "no imports found"
# Looked up without a pipe: grep -q ends at its first match, and a writer still writing the
# rest of the list into the closed pipe is killed by SIGPIPE, which pipefail makes a failure.
for dll in $imports; do
    [[ " ${system_dlls[*]} " == *" $dll "* ]] || fail "imports $dll, which is not a Windows system DLL"
done
echo "exe file: $size bytes; DllCharacteristics $flags; $guarded functions check the stack" \
    "guard; imports ${imports//$'\n'/ }"
