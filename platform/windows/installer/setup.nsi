; SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
; SPDX-License-Identifier: LGPL-2.1-or-later
; qelWMSDK's setup program: the plug-in, qel-decode.exe and the player
; qel-play.exe for every user of the machine and, as chosen, our decoder
; objects; the player in the Start menu and under "Open with" for .wmv, .wma
; and .asf; an uninstaller listed in the installed programs. Built by CMakeLists.txt beside it:
;   makensis -DVERSION=1.1.0 -DFILES=<the install folder> -DOUTFILE=<setup.exe> -DFINISH=<program>
;            -DUNINSTALLER_COPY=<uninstall.exe> setup.nsi
; Silent: setup.exe /S [/DECODERS=none|unclaimed|override] [/D=C:\folder]
; (/D= last and unquoted, as for every NSIS installer). The default is
; unclaimed on Windows and override on Wine, whose own WMV and WMA decoder
; objects fall short of what the plug-in needs (doc/windows.md).

Unicode true
SetCompressor /SOLID lzma
; The files carry the time they are installed, so the setup program holds no
; time of the machine that built it.
SetDateSave off
RequestExecutionLevel admin
ManifestDPIAware true

!include FileFunc.nsh
!include Integration.nsh
!include LogicLib.nsh
!include MUI2.nsh
!include Sections.nsh

!define PRODUCT qelWMSDK
!define PUBLISHER qelWMSDK
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define UNINSTALLER "uninstall.exe"
!define REGSVR32 '"$SYSDIR\regsvr32.exe" /s'
; The outermost folder the install made ("" when $INSTDIR was there), so that
; uninstalling removes what it made and no more.
!define MADE_FOLDER "qelWMSDK.MadeFolder"
!define PLAYER "qel-play.exe"
!define PLAYER_SHORTCUT "$SMPROGRAMS\qel-play.lnk"
!define CLASSES "Software\Classes"
!define PLAYER_APPLICATION "${CLASSES}\Applications\${PLAYER}"
!define PLAYER_PROGID "qelWMSDK.qel-play"  ; .wmv, .wma, .asf after it
; Per extension (MADE_KEYS.wmv and so on), the keys under it the install
; made, so that uninstalling removes those and no more: 1 the extension's
; own, 2 its OpenWithProgids, 4 its OpenWithList, 8 OpenWithList's entry
; for the player.
!define MADE_KEYS "qelWMSDK.MadeKeys"

; OpenWith EXT DESCRIPTION: the player offered for .EXT, through a ProgID of
; ours listed in the extension's OpenWithProgids and an entry in its
; OpenWithList; the extension's default and everything else under it left as
; they are. Which keys it had to make is kept in the uninstall entry.
!macro OpenWith ext description
  Push "${ext}"
  Push "${description}"
  Call OpenWith
!macroend

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; FINISH FILE pads and checksums the uninstaller and the setup program (and
; signs them, for a signed release) as every PE file we ship. A copy of the
; uninstaller, byte for byte what the install writes, is kept for the checks.
!uninstfinalize '"${FINISH}" "%1"' = 0
!uninstfinalize 'cp "%1" "${UNINSTALLER_COPY}"' = 0
!finalize '"${FINISH}" "%1"' = 0
InstallDir "$PROGRAMFILES32\${PRODUCT}"
; An earlier install's folder is offered again.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 ProductName "${PRODUCT}"
VIAddVersionKey /LANG=1033 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 FileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=1033 FileDescription "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 LegalCopyright ""

!define MUI_COMPONENTSPAGE_SMALLDESC
; Our licence, to accept before anything is installed (a silent install, /S,
; accepts it as it skips every page).
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowWineNote
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var Decoders  ; the section of the chosen decoder registration
Var OnWine    ; 1 when Wine runs the setup program

Section "qelWMSDK plug-in, qel-decode.exe and qel-play.exe" SectionFiles
  SectionIn RO
  SetShellVarContext all
  Call RemoveEarlierInstall
  Call FindFoldersToMake
  Pop $R9
  SetOutPath "$INSTDIR"
  File "${FILES}\qelWMSDK.dll"
  File "${FILES}\qelDecoders.dll"
  File "${FILES}\qel-decode.exe"
  File "${FILES}\${PLAYER}"
  File "${FILES}\README.txt"
  File "${FILES}\LICENSE.txt"
  File "${FILES}\NOTICES.txt"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "${PLAYER_SHORTCUT}" "$INSTDIR\${PLAYER}" "" "" "" SW_SHOWNORMAL "" "Plays Windows Media files through the qelWMSDK plug-in"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "${MADE_FOLDER}" $R9
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The player as an application for "Open with", for the three extensions.
  WriteRegStr HKLM "${PLAYER_APPLICATION}" "FriendlyAppName" "qel-play"
  WriteRegStr HKLM "${PLAYER_APPLICATION}\shell\open\command" "" '"$INSTDIR\${PLAYER}" "%1"'
  !insertmacro OpenWith wmv "Windows Media Video"
  !insertmacro OpenWith wma "Windows Media Audio"
  !insertmacro OpenWith asf "Advanced Systems Format media"
  ${NotifyShell_AssocChanged}
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

SectionGroup /e "Decoder objects (qelDecoders.dll)"
  Section /o "Not registered" SectionNoDecoders
  SectionEnd
  Section "Only for formats no decoder on this system claims" SectionUnclaimed
    ExecWait '${REGSVR32} "$INSTDIR\qelDecoders.dll"' $0
    Push $0
    Call CheckRegistration
  SectionEnd
  Section /o "In place of the system's decoders" SectionOverride
    ExecWait '${REGSVR32} /n /i:override "$INSTDIR\qelDecoders.dll"' $0
    Push $0
    Call CheckRegistration
  SectionEnd
SectionGroupEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionFiles} "qelWMSDK.dll for media players' plug-in folders; qel-decode.exe, which decodes a file through it; the player qel-play.exe, in the Start menu and under Open with for .wmv, .wma and .asf files (no default is changed)."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionNoDecoders} "The plug-in uses the decoders the system has."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionUnclaimed} "Our decoders serve only the formats no decoder on this system serves. Recommended on Windows."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionOverride} "Our decoders replace the system's for every format we decode; uninstalling gives the system's back. Recommended on Wine."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_ICONSTOP|MB_OK "${PRODUCT} is installed for every user of this computer: run the setup program as an administrator." /SD IDOK
    SetErrorLevel 740  ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}

  ; Wine's ntdll exports wine_get_version; Windows' does not.
  StrCpy $OnWine 0
  System::Call 'kernel32::GetModuleHandle(t "ntdll.dll") p .r0'
  System::Call 'kernel32::GetProcAddress(p r0, m "wine_get_version") p .r1'
  ${If} $1 P<> 0
    StrCpy $OnWine 1
  ${EndIf}
  ; Wine's own WMV and WMA objects cannot serve the plug-in (no WMA input,
  ; some WMV picture sizes refused, several formats missing): ours replace
  ; them there unless /DECODERS= says otherwise.
  ${If} $OnWine == 1
    StrCpy $Decoders ${SectionOverride}
  ${Else}
    StrCpy $Decoders ${SectionUnclaimed}
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DECODERS=" $1
  ${IfNot} ${Errors}
    ${If} $1 == "none"
      StrCpy $Decoders ${SectionNoDecoders}
    ${ElseIf} $1 == "unclaimed"
      StrCpy $Decoders ${SectionUnclaimed}
    ${ElseIf} $1 == "override"
      StrCpy $Decoders ${SectionOverride}
    ${Else}
      MessageBox MB_ICONSTOP|MB_OK "/DECODERS= takes none, unclaimed or override, not '$1'." /SD IDOK
      SetErrorLevel 87  ; ERROR_INVALID_PARAMETER
      Quit
    ${EndIf}
  ${EndIf}
  !insertmacro UnselectSection ${SectionNoDecoders}
  !insertmacro UnselectSection ${SectionUnclaimed}
  !insertmacro UnselectSection ${SectionOverride}
  !insertmacro SelectSection $Decoders
FunctionEnd

; On Wine the components page says why ours replace Wine's by default.
Function ShowWineNote
  ${If} $OnWine == 1
    SendMessage $mui.ComponentsPage.Text ${WM_SETTEXT} 0 "STR:Wine found: its own WMV and WMA decoders fall short of what the plug-in needs, so by default ours are installed in place of them."
  ${EndIf}
FunctionEnd

; The three decoder choices are exclusive.
Function .onSelChange
  !insertmacro StartRadioButtons $Decoders
    !insertmacro RadioButton ${SectionNoDecoders}
    !insertmacro RadioButton ${SectionUnclaimed}
    !insertmacro RadioButton ${SectionOverride}
  !insertmacro EndRadioButtons
FunctionEnd

; An earlier install (an older version, this one again, another folder): its
; own uninstaller takes back its registration, files and entry first, so that
; one of each remains.
Function RemoveEarlierInstall
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${OrIfNot} ${FileExists} "$0\${UNINSTALLER}"
    Return
  ${EndIf}
  DetailPrint "Removing the earlier install in $0"
  ; _?= runs it in place and waits for it.
  ExecWait '"$0\${UNINSTALLER}" /S _?=$0' $1
  ${If} $1 != 0
    MessageBox MB_ICONSTOP|MB_OK "The earlier install in $0 could not be removed (status $1); nothing was changed." /SD IDOK
    SetErrorLevel 1
    Abort
  ${EndIf}
  Delete "$0\${UNINSTALLER}"
  RMDir "$0"
FunctionEnd

; Stack: EXT, DESCRIPTION (the OpenWith macro).
Function OpenWith
  Exch $1  ; the description
  Exch
  Exch $0  ; the extension, without its dot
  Push $2
  StrCpy $2 0
  Push "${CLASSES}\.$0"
  Push 1
  Call AddIfMissing
  Push "${CLASSES}\.$0\OpenWithProgids"
  Push 2
  Call AddIfMissing
  Push "${CLASSES}\.$0\OpenWithList"
  Push 4
  Call AddIfMissing
  Push "${CLASSES}\.$0\OpenWithList\${PLAYER}"
  Push 8
  Call AddIfMissing
  WriteRegStr HKLM "${CLASSES}\${PLAYER_PROGID}.$0" "" "$1"
  WriteRegStr HKLM "${CLASSES}\${PLAYER_PROGID}.$0\shell\open\command" "" '"$INSTDIR\${PLAYER}" "%1"'
  WriteRegStr HKLM "${CLASSES}\.$0\OpenWithProgids" "${PLAYER_PROGID}.$0" ""
  WriteRegStr HKLM "${CLASSES}\.$0\OpenWithList\${PLAYER}" "" ""
  WriteRegStr HKLM "${PLAYER_APPLICATION}\SupportedTypes" ".$0" ""
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "${MADE_KEYS}.$0" $2
  Pop $2
  Pop $0
  Pop $1
FunctionEnd

; Stack: KEY (under HKLM), BIT. Adds BIT to $2 when KEY is missing.
Function AddIfMissing
  Exch $1  ; the bit
  Exch
  Exch $0  ; the key
  Push $3
  ClearErrors
  EnumRegKey $3 HKLM "$0" 0
  ${If} ${Errors}
    IntOp $2 $2 | $1
  ${EndIf}
  Pop $3
  Pop $0
  Pop $1
FunctionEnd

; Pushes the outermost of $INSTDIR and its parents that is missing, or "".
Function FindFoldersToMake
  Push $0
  Push $1
  StrCpy $0 "$INSTDIR"
  StrCpy $1 ""
  ${Do}
    ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
    ${IfThen} ${FileExists} "$0\*.*" ${|} ${ExitDo} ${|}
    StrCpy $1 $0
    ${GetParent} $0 $0
  ${Loop}
  Pop $0
  Exch $1
FunctionEnd

; Stack: regsvr32's exit status. A registration that failed half-way is taken
; back; the plug-in stays, on the system's decoders.
Function CheckRegistration
  Pop $0
  ${If} $0 != 0
    ExecWait '${REGSVR32} /u "$INSTDIR\qelDecoders.dll"'
    MessageBox MB_ICONEXCLAMATION|MB_OK "qelDecoders.dll could not be registered (regsvr32 status $0); the plug-in uses the system's decoders." /SD IDOK
    SetErrorLevel 1
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  ; Each class id gets back what it had; our media-object entries go. While
  ; that fails, everything stays, so that uninstalling can be tried again.
  ${If} ${FileExists} "$INSTDIR\qelDecoders.dll"
    ExecWait '${REGSVR32} /u "$INSTDIR\qelDecoders.dll"' $0
    ${If} $0 != 0
      MessageBox MB_ICONSTOP|MB_OK "qelDecoders.dll could not be unregistered (regsvr32 status $0); nothing was removed." /SD IDOK
      SetErrorLevel 1
      Abort
    ${EndIf}
  ${EndIf}
  Delete "$INSTDIR\qelWMSDK.dll"
  Delete "$INSTDIR\qelDecoders.dll"
  Delete "$INSTDIR\qel-decode.exe"
  Delete "$INSTDIR\${PLAYER}"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\NOTICES.txt"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only if empty: what else is in the folder is not ours. Then the parents
  ; the install made, up to the outermost, each only if empty.
  RMDir "$INSTDIR"
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "${MADE_FOLDER}"
  StrCpy $0 "$INSTDIR"
  ${If} $1 != ""
    ${DoWhile} $0 != $1
      ${GetParent} $0 $0
      ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
      RMDir $0
    ${Loop}
  ${EndIf}
  ${UnpinShortcut} "${PLAYER_SHORTCUT}"
  Delete "${PLAYER_SHORTCUT}"
  Push wmv
  Call un.OpenWith
  Push wma
  Call un.OpenWith
  Push asf
  Call un.OpenWith
  DeleteRegKey HKLM "${PLAYER_APPLICATION}"
  ${NotifyShell_AssocChanged}
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; Stack: EXT. What OpenWith added for .EXT taken away: our ProgID, its name
; in OpenWithProgids, the player's entry in OpenWithList if the install made
; it, and the keys the install made, each only if nothing else is in it now.
Function un.OpenWith
  Exch $0
  Push $1
  Push $2
  ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "${MADE_KEYS}.$0"
  DeleteRegKey HKLM "${CLASSES}\${PLAYER_PROGID}.$0"
  DeleteRegValue HKLM "${CLASSES}\.$0\OpenWithProgids" "${PLAYER_PROGID}.$0"
  IntOp $2 $1 & 8
  ${IfThen} $2 <> 0 ${|} DeleteRegKey HKLM "${CLASSES}\.$0\OpenWithList\${PLAYER}" ${|}
  IntOp $2 $1 & 4
  ${IfThen} $2 <> 0 ${|} DeleteRegKey /ifempty HKLM "${CLASSES}\.$0\OpenWithList" ${|}
  IntOp $2 $1 & 2
  ${IfThen} $2 <> 0 ${|} DeleteRegKey /ifempty HKLM "${CLASSES}\.$0\OpenWithProgids" ${|}
  IntOp $2 $1 & 1
  ${IfThen} $2 <> 0 ${|} DeleteRegKey /ifempty HKLM "${CLASSES}\.$0" ${|}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
