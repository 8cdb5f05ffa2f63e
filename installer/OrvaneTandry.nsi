; OrvaneTandry-setup.exe: installs the program folder under Program Files,
; with a Start menu shortcut and an entry in "Apps and Features", and writes
; the uninstaller that removes it again. Built by scripts/build-windows:
;
;   makensis -DPACKAGE_DIR=<program folder> -DVERSION_HEADER=<orvane_version.h>
;            -DFILE_LIST=<list of the package's files> -DOUT_FILE=<setup.exe>
;            installer/OrvaneTandry.nsi
;
; Both run silently with /S; /D=<folder> (last on the command line) picks
; the installation folder.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!macro REQUIRE_DEFINE name
  !ifndef ${name}
    !error "${name} is not defined (see scripts/build-windows)"
  !endif
!macroend
!insertmacro REQUIRE_DEFINE PACKAGE_DIR
!insertmacro REQUIRE_DEFINE VERSION_HEADER
!insertmacro REQUIRE_DEFINE FILE_LIST
!insertmacro REQUIRE_DEFINE OUT_FILE
; The version comes from the project version, through the header the build
; generates for the program's version resource.
!searchparse /file "${VERSION_HEADER}" '#define ORVANE_VERSION_TEXT "' VERSION '"'
!searchparse /file "${VERSION_HEADER}" '#define ORVANE_VERSION_DOTTED "' VERSION_DOTTED '"'

!define PRODUCT "Orvane Tandry"
!define PUBLISHER "Orvane"
!define PROGRAM_EXE "OrvaneTandry.exe"
!define UNINSTALLER "Uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\OrvaneTandry"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The program's own settings: the user's update choice and "Keep automatic
; updates off".
!define SETTINGS_KEY "Software\Orvane Tandry"
!define RUN_VALUE "Orvane Mendora"
; The program's single-instance mutex. Its "1.0" is part of the name, not
; the product version: every version of the program uses this name.
!define INSTANCE_MUTEX "Global\ORVANE Mendoras 1.0"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUT_FILE}"
BrandingText "${PRODUCT} ${VERSION}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; An upgrade goes into the folder of the installation it replaces.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_DOTTED}"
VIFileVersion "${VERSION_DOTTED}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) ${PUBLISHER}"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${PACKAGE_DIR}\res\icon.ico"
!define MUI_UNICON "${PACKAGE_DIR}\res\icon.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM_EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "Run ${PRODUCT}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; --- shared by installer and uninstaller --------------------------------------
; NSIS keeps the uninstaller's functions apart ("un." prefix), so each helper
; is defined once per side from one macro.

; RefuseWhileRunning: while the program runs (its single-instance mutex
; exists), asks the user to exit it from the tray (the only way to end it);
; returns when it is gone,
; quits with error level 2 when the user cancels (silent mode: at once).
!macro DEFINE_REFUSE_WHILE_RUNNING prefix
Function ${prefix}RefuseWhileRunning
  Push $0
  Push $1
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${INSTANCE_MUTEX}") p .r0 ?e'
    Pop $1
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
    ${ElseIf} $1 <> 5 ; access denied: it exists, held by another user's instance
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${PRODUCT} is running.$\r$\n$\r$\nPlease exit it first: close its window, right-click its icon in the notification area and choose $\"Exit$\". Then click Retry." \
      /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
    retry:
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_REFUSE_WHILE_RUNNING ""
!insertmacro DEFINE_REFUSE_WHILE_RUNNING "un."

; NimbalLoad: loads the NimbalWrap.DLL in the folder on the stack with the
; DLLs beside it (Qt and the compiler run-time), and leaves its module
; handle on the stack, 0 when it cannot be loaded.
!macro DEFINE_NIMBAL_LOAD prefix
Function ${prefix}NimbalLoad
  Exch $0
  Push $1
  ; LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS; the
  ; older LOAD_WITH_ALTERED_SEARCH_PATH where those are unknown.
  System::Call 'kernel32::LoadLibraryExW(w "$0\NimbalWrap.DLL", p 0, i 0x1100) p .r1'
  ${If} $1 P= 0
    System::Call 'kernel32::LoadLibraryExW(w "$0\NimbalWrap.DLL", p 0, i 0x8) p .r1'
  ${EndIf}
  StrCpy $0 $1
  Pop $1
  Exch $0
FunctionEnd
!macroend
!insertmacro DEFINE_NIMBAL_LOAD ""
!insertmacro DEFINE_NIMBAL_LOAD "un."

; NIMBAL_CALL module export: calls a NimbalWrap.DLL export that takes no
; arguments, when the module is loaded and has it.
!macro NIMBAL_CALL module export
  ${If} ${module} P<> 0
    System::Call 'kernel32::GetProcAddress(p ${module}, m "${export}") p .r9'
    ${If} $9 P<> 0
      System::Call '::$9() i .r9'
      IntOp $9 $9 & 0xFF
      DetailPrint "${export}: $9"
    ${EndIf}
  ${EndIf}
!macroend

; --- installer ------------------------------------------------------------------

Function .onInit
  SetShellVarContext all
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} can only be installed by an administrator." /SD IDOK
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
  Call RefuseWhileRunning
FunctionEnd

Section "Install"
  ; Checked again: the program may have been started while the pages showed.
  Call RefuseWhileRunning
  SetOutPath "$INSTDIR"
  File /r "${PACKAGE_DIR}\*"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM_EXE}" "" "$INSTDIR\${PROGRAM_EXE}" 0

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_EXE},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

  ; The statistics library gives the installation its user id, once the
  ; files are in place. An upgrade keeps the id it has.
  Push "$INSTDIR"
  Call NimbalLoad
  Pop $R0
  !insertmacro NIMBAL_CALL $R0 NimbalInstallInitUid
  ${If} $R0 P<> 0
    System::Call 'kernel32::FreeLibrary(p R0)'
  ${EndIf}
  ; The launch-at-login value is the program's own; an upgrade in place
  ; leaves it pointing at the same program file.
SectionEnd

; --- uninstaller ----------------------------------------------------------------

Function un.onInit
  SetShellVarContext all
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} can only be removed by an administrator." /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
  Call un.RefuseWhileRunning
FunctionEnd

; un.LongPath: the long form of the path on the stack (unchanged when the
; file does not exist), so that two spellings of one file compare equal.
Function un.LongPath
  Exch $0
  Push $1
  Push $2
  System::Call 'kernel32::GetLongPathNameW(w r0, w .r1, i ${NSIS_MAX_STRLEN}) i .r2'
  ${If} $2 > 0
  ${AndIf} $2 < ${NSIS_MAX_STRLEN}
    StrCpy $0 $1
  ${EndIf}
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; un.RemoveRunValue: removes the launch-at-login value when its command line
; starts the program of this installation ("<folder>\OrvaneTandry.exe"
; autostart); a value of another installation is left alone.
Function un.RemoveRunValue
  ClearErrors
  ReadRegStr $0 HKLM "${RUN_KEY}" "${RUN_VALUE}"
  ${If} ${Errors}
    Return
  ${EndIf}
  ; The program file is the text between the first two double quotes.
  StrCpy $1 $0 1
  ${If} $1 != '"'
    Return
  ${EndIf}
  StrCpy $2 1
  StrLen $3 $0
  ${Do}
    ${If} $2 >= $3
      Return ; no closing quote
    ${EndIf}
    StrCpy $1 $0 1 $2
    ${If} $1 == '"'
      ${Break}
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
  IntOp $2 $2 - 1
  StrCpy $4 $0 $2 1
  Push $4
  Call un.LongPath
  Pop $4
  Push "$INSTDIR\${PROGRAM_EXE}"
  Call un.LongPath
  Pop $5
  ${If} $4 == $5 ; case-insensitive, as paths are on Windows
    DeleteRegValue HKLM "${RUN_KEY}" "${RUN_VALUE}"
    DetailPrint "Removed the launch-at-login value"
  ${Else}
    DetailPrint "The launch-at-login value starts another copy ($4): kept"
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Call un.RefuseWhileRunning

  ; The installed statistics library records the start and the end. A copy
  ; is loaded, with the DLLs beside it, so that every installed file can be
  ; deleted while it is in use; the copy goes with $PLUGINSDIR.
  InitPluginsDir
  CreateDirectory "$PLUGINSDIR\nimbal"
  StrCpy $R0 0
  ${If} ${FileExists} "$INSTDIR\NimbalWrap.DLL"
    CopyFiles /SILENT "$INSTDIR\*.dll" "$PLUGINSDIR\nimbal"
    Push "$PLUGINSDIR\nimbal"
    Call un.NimbalLoad
    Pop $R0
  ${EndIf}
  !insertmacro NIMBAL_CALL $R0 NimbalUninstallStart

  Call un.RemoveRunValue
  Delete "${SHORTCUT}"

  ; Exactly the files the installer put there, so that nothing else that
  ; may share the folder is lost; then the folders, once empty.
  !include "${FILE_LIST}"
  Delete /REBOOTOK "$INSTDIR\change_attrib.txt" ; left by an interrupted write-protection change
  Delete /REBOOTOK "$INSTDIR\${UNINSTALLER}"
  RMDir /REBOOTOK "$INSTDIR"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${SETTINGS_KEY}"

  !insertmacro NIMBAL_CALL $R0 NimbalUninstallEnd
  ${If} $R0 P<> 0
    System::Call 'kernel32::FreeLibrary(p R0)'
  ${EndIf}
SectionEnd
