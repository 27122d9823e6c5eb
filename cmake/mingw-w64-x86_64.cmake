# Cross-builds the Windows program on Debian with mingw-w64, and runs what it builds under Wine.
#   cmake --preset windows
# The posix thread model is the one whose libstdc++ has std::thread and std::mutex (GoogleTest
# needs them). Everything is linked statically, so the programs import only Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOKIMEKURI_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOKIMEKURI_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOKIMEKURI_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TOKIMEKURI_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOKIMEKURI_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Hardened as Debian's packages are, in Windows' terms: the stack protector and mingw-w64's
# checked string functions (both from libssp, linked statically); address-space randomisation
# with 64-bit entropy, no-execute data, and terminal-server aware, so that Remote Desktop does
# not patch the program's view of the Windows folder and INI files. No time stamp in the file
# header, so that two builds of one commit are the same bytes.
set(CMAKE_CXX_FLAGS_INIT "-fstack-protector-strong -D_FORTIFY_SOURCE=2")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static -Wl,--dynamicbase,--high-entropy-va,--nxcompat,--tsaware -Wl,--no-insert-timestamp")

# Debian's wine64 loader itself: the wine wrapper in /usr/bin looks for a 32-bit Wine first and
# warns when there is none. The prefix and the rest of Wine's environment come with each test.
find_program(TOKIMEKURI_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(TOKIMEKURI_WINE64 NAMES wine64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TOKIMEKURI_WINE64})
