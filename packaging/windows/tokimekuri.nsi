; The Windows installer: the staged program folder installed under Program Files for every
; user, a Start-menu shortcut, an entry in Apps & features and an uninstaller that takes back
; all of it. Built by packaging/windows/CMakeLists.txt, which passes what it knows:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.00 -DVERSION_QUAD=1.0.0.0 -DFILES=files.nsh
;            -DOUTFILE=setup.exe [-DICON=program.ico] tokimekuri.nsi
; FILES defines the macros InstallFiles and UninstallFiles: the File and Delete lines of the
; staged folder, which is flat.
; Both /S (silent) runs need nothing else: the installer and the uninstaller ask no question.
Unicode true
; A 64-bit stub, like the program it installs; an x86 one would need a 32-bit Wine to test.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; The installer holds no file dates (the files get their install time), so that two builds of
; one commit are the same bytes.
SetDateSave off

!ifndef VERSION | VERSION_QUAD | FILES | OUTFILE
    !error "VERSION, VERSION_QUAD, FILES and OUTFILE are defined by the build"
!endif

!include MUI2.nsh
!include FileFunc.nsh
!include "${FILES}"

!define PRODUCT "トキメクリ"
!define PUBLISHER "トキメクリ開発チーム"
!define EXE "tokimekuri.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tokimekuri"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; An ASCII folder name, so that no tool of the user's chokes on the path.
InstallDir "$PROGRAMFILES64\Tokimekuri"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

; The setup program's own version record.
VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1041 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileDescription" "${PRODUCT} ${VERSION} セットアップ"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "(C) ${PUBLISHER}, MIT License"

!ifdef ICON
    !define MUI_ICON "${ICON}"
    !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; No "run the program" box: whatever the installer starts runs as administrator, as the
; installer does; the user starts the program from the Start menu, as that user.
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

; For every user: the all-users Start menu and the 64-bit view of the registry.
!macro Scope
    SetShellVarContext all
    SetRegView 64
!macroend

Function .onInit
    !insertmacro Scope
FunctionEnd

Function un.onInit
    !insertmacro Scope
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    !insertmacro InstallFiles
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateShortcut "${SHORTCUT}" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    ; The quiet command returns only when the files are gone, so that a script may install again
    ; at once. A plain run of the uninstaller hands the work to a copy of itself in the
    ; temporary folder and returns; with _?= (last, unquoted) it does the work itself, but
    ; cannot delete its own file, which cmd does once it has ended.
    StrCpy $0 '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
    StrCpy $0 '$0&& del "$INSTDIR\${UNINSTALLER}"&& (rmdir "$INSTDIR" 2>nul & exit /b 0)'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$SYSDIR\cmd.exe" /d /s /c "$0"'
    ; Removing is all the uninstaller does: no Modify or Repair button.
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0  ; in KiB
SectionEnd

Section "Uninstall"
    !insertmacro UninstallFiles
    Delete "$INSTDIR\${UNINSTALLER}"
    ; Only if empty: a folder the user chose may hold other files.
    RMDir "$INSTDIR"

    Delete "${SHORTCUT}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
