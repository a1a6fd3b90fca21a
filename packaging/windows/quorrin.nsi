; The Quorrin setup program. scripts/windows-build.sh runs makensis with
;   VERSION, VERSION4 (four numbers), OUTFILE, ICON, SIZE_KB (the installed size)
;   FILES: a folder with install-files.nsh and uninstall-files.nsh, the lists of exactly what is installed
; It installs into the 64-bit Program Files\Quorrin, adds a Start menu entry, puts the folder on the
; machine's PATH (so quorrin-cli runs from any console) and registers the uninstaller in Apps & features.
; /S installs or uninstalls silently. Uninstalling removes what was installed and nothing else: the
; user's journal and settings stay.

Target amd64-unicode ; a 64-bit setup program for a 64-bit program (and a Wine without 32-bit support)
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"
!include "WordFunc.nsh"
!include "WinMessages.nsh"

!define PRODUCT "Quorrin"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorrin"
!define ENVIRONMENT_KEY "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION4}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "CompanyName" "${PRODUCT}"
VIAddVersionKey "LegalCopyright" "${PRODUCT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "${PRODUCT} needs a 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

; The machine's PATH without the folder, read raw (its %VARIABLES% unexpanded), with the error flag set
; when it cannot be read. NSIS strings hold NSIS_MAX_STRLEN characters and ReadRegStr fails on a longer
; value: such a PATH is left alone rather than written back cut short.
!macro PathWithout Result Dir
    ClearErrors
    ReadRegStr ${Result} HKLM "${ENVIRONMENT_KEY}" "Path"
    ${IfNot} ${Errors}
        ${WordReplace} "${Result}" ";${Dir}" "" "+" ${Result}
        ${If} ${Result} == "${Dir}"
            StrCpy ${Result} ""
        ${EndIf}
        ClearErrors
    ${EndIf}
!macroend

Section "Quorrin"
    SetShellVarContext all
    !include "${FILES}\install-files.nsh"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\quorrin.exe" "" "$INSTDIR\quorrin.exe" 0 \
        SW_SHOWNORMAL "" "Calibrate an electronic postal scale over its RS-232 cable"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quorrin.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

    ; quorrin-cli from any console: the folder goes on the machine's PATH once.
    !insertmacro PathWithout $0 "$INSTDIR"
    StrLen $1 "$0;$INSTDIR"
    ${If} ${Errors}
        DetailPrint "The PATH could not be read; run quorrin-cli as $INSTDIR\quorrin-cli.exe"
    ${ElseIf} $1 < ${NSIS_MAX_STRLEN}
        ${If} $0 == ""
            StrCpy $0 "$INSTDIR"
        ${Else}
            StrCpy $0 "$0;$INSTDIR"
        ${EndIf}
        WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" "$0"
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
    ${Else}
        DetailPrint "The PATH is too long to add $INSTDIR to it; run quorrin-cli as $INSTDIR\quorrin-cli.exe"
    ${EndIf}
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    !include "${FILES}\uninstall-files.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"

    !insertmacro PathWithout $0 "$INSTDIR"
    ${IfNot} ${Errors}
        WriteRegExpandStr HKLM "${ENVIRONMENT_KEY}" "Path" "$0"
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
    ${EndIf}
SectionEnd
