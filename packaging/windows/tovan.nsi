; The Windows installer of Tovan, made by scripts/build-windows in two passes:
;   makensis -DUNINSTALLER_WRITER -DOUTFILE=<writer.exe> [common] tovan.nsi
;     a silent program that, run once, writes uninstall.exe beside itself:
;     the uninstaller carries the writer's version resource, which calls it
;     the uninstaller;
;   makensis -DUNINSTALLER=<uninstall.exe> -DOUTFILE=<setup.exe> [common] tovan.nsi
;     the installer, which ships that uninstaller.
; [common]: -DVERSION=1.0.0 -DPUBLISHER=<the publisher's name>
;           -DLISTS=<folder of install.nsh and uninstall.nsh>
;           -DICON=<tovan.ico> -DSIZE_KB=<size>
; install.nsh and uninstall.nsh list every file of the portable folder
; tovan/, so the uninstaller removes exactly what was installed.
;
; Two ways to install, chosen on the first page or on the command line:
;   /AllUsers     for every account (administrators only): Program Files,
;                 the all-users Start menu, registered under HKLM
;   /CurrentUser  for this account only, without administrator rights:
;                 %LOCALAPPDATA%\Programs\Tovan, the account's Start menu,
;                 registered under HKCU
; /S installs silently (for all users when the account is an administrator,
; otherwise for the current user), /DESKTOP adds the desktop shortcut,
; /D=<folder> (last) sets the folder.
; The Start menu entry starts "tovan.exe --user-folder": every user's colour
; file goes to that user's own %APPDATA%\Tovan, whoever installed it.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Tovan"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tovan"
!define USER_FOLDER_OPTION "--user-folder"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "© 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}.0"
!ifdef UNINSTALLER_WRITER
  VIAddVersionKey /LANG=0 "FileDescription" "Desinstal·lador de Tovan"
!else
  VIAddVersionKey /LANG=0 "FileDescription" "Instal·lador de Tovan"
!endif
ManifestSupportedOS Win10

!include "LogicLib.nsh"
!include "WinVer.nsh"
!include "FileFunc.nsh"
!include "Sections.nsh"

!ifdef UNINSTALLER_WRITER
  ; The uninstaller finds its mode itself (un.onInit); an administrator is
  ; asked to elevate, as for the installer.
  RequestExecutionLevel highest
!else
  ; Administrators are asked to elevate (for the all-users choice); other
  ; accounts install for themselves without being asked.
  !define MULTIUSER_EXECUTIONLEVEL Highest
  !define MULTIUSER_MUI
  !define MULTIUSER_INSTALLMODE_COMMANDLINE
  !define MULTIUSER_USE_PROGRAMFILES64
  !define MULTIUSER_INSTALLMODE_INSTDIR "Tovan"
  !define MULTIUSER_NOUNINSTALL
  !define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE \
    "Aquest compte no té permisos d'administrador: no pot instal·lar ${PRODUCT} per a tots els usuaris de l'ordinador."
  ; The mode page's texts, which NSIS's Catalan has not.
  !define MULTIUSER_TEXT_INSTALLMODE_TITLE "Per a qui s'instal·la"
  !define MULTIUSER_TEXT_INSTALLMODE_SUBTITLE "Trieu per a quins usuaris s'instal·la ${PRODUCT}."
  !define MULTIUSER_INNERTEXT_INSTALLMODE_TOP \
    "Trieu si instal·leu ${PRODUCT} per a tots els usuaris d'aquest ordinador o només per a vós. $(^ClickNext)"
  !define MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS "Per a tots els usuaris d'aquest ordinador"
  !define MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER "Només per a mi"
  !define MULTIUSER_INSTALLMODEPAGE_SHOWUSERNAME
  !include "MultiUser.nsh"
!endif

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

!ifdef UNINSTALLER_WRITER
  SilentInstall silent
  ; The folder's label has room for one short line (60 dialog units): NSIS's
  ; Catalan "S'està desinstal·lant de:" wraps and shows only "S'està".
  !define MUI_UNCONFIRMPAGE_TEXT_LOCATION "Carpeta:"
  !insertmacro MUI_UNPAGE_CONFIRM
  !insertmacro MUI_UNPAGE_INSTFILES
!else
  ; The licence, LICENSE at the top of the sources. The GPL asks no
  ; acceptance for installing or running the program: the page informs, and
  ; its button goes on.
  !define MUI_PAGE_HEADER_TEXT "Llicència"
  !define MUI_PAGE_HEADER_SUBTEXT "${PRODUCT} és programari lliure."
  !define MUI_LICENSEPAGE_TEXT_TOP "Premeu AvPàg per a veure la resta de la llicència."
  !define MUI_LICENSEPAGE_TEXT_BOTTOM \
    "Podeu redistribuir i modificar ${PRODUCT} sota els termes de la Llicència Pública General de GNU, versió 3 o posterior. No cal acceptar-la per a instal·lar-lo ni per a usar-lo."
  !define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
  ; makensis works in this script's folder.
  !insertmacro MUI_PAGE_LICENSE "../../LICENSE"
  !insertmacro MULTIUSER_PAGE_INSTALLMODE
  !insertmacro MUI_PAGE_COMPONENTS
  !insertmacro MUI_PAGE_DIRECTORY
  !insertmacro MUI_PAGE_INSTFILES
  !define MUI_FINISHPAGE_RUN "$INSTDIR\tovan.exe"
  !define MUI_FINISHPAGE_RUN_PARAMETERS "${USER_FOLDER_OPTION}"
  !insertmacro MUI_PAGE_FINISH
!endif
!insertmacro MUI_LANGUAGE "Catalan"

; Qt 6 runs on Windows 10 and later only.
!macro REFUSE_OLD_WINDOWS
  ${IfNot} ${AtLeastWin10}
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} necessita Windows 10 o una versió posterior." /SD IDOK
    SetErrorLevel 3
    Quit
  ${EndIf}
!macroend

!ifdef UNINSTALLER_WRITER

Function .onInit
  WriteUninstaller "$EXEDIR\uninstall.exe"
  SetErrorLevel 0
  Quit
FunctionEnd

Section
SectionEnd

; --- The uninstaller ---------------------------------------------------------

Function un.onInit
  SetRegView 64
  ; Installed for all users when HKLM names this very folder.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 != "Admin"
      MessageBox MB_OK|MB_ICONSTOP \
        "${PRODUCT} està instal·lat per a tots els usuaris: només un administrador el pot desinstal·lar." /SD IDOK
      SetErrorLevel 5
      Quit
    ${EndIf}
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !include "${LISTS}/uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  ; SetShellVarContext chose the Start menu and the registry of the mode.
  Delete "$SMPROGRAMS\Tovan.lnk"
  Delete "$DESKTOP\Tovan.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"

  ; This account's work folder goes only when empty: the colour file stays.
  SetShellVarContext current
  RMDir "$APPDATA\Tovan"
SectionEnd

!else

Section "Tovan" SectionProgram
  SectionIn RO
  !include "${LISTS}/install.nsh"
  SetOutPath "$INSTDIR"
  File "/oname=uninstall.exe" "${UNINSTALLER}"

  ; No "Start in" of any one account: Tovan changes to the folder of the
  ; user who starts it.
  CreateShortCut "$SMPROGRAMS\Tovan.lnk" "$INSTDIR\tovan.exe" "${USER_FOLDER_OPTION}" "$INSTDIR\tovan.exe" 0

  ; SHCTX: HKLM for all users, HKCU for the current user.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tovan.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section /o "Drecera a l'escriptori" SectionDesktop
  SetOutPath "$INSTDIR"
  CreateShortCut "$DESKTOP\Tovan.lnk" "$INSTDIR\tovan.exe" "${USER_FOLDER_OPTION}" "$INSTDIR\tovan.exe" 0
SectionEnd

; After the sections, whose numbers it uses.
Function .onInit
  !insertmacro REFUSE_OLD_WINDOWS
  SetRegView 64
  ; A folder given with /D wins over the mode's default folder.
  StrCpy $R9 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $R9 != ""
    StrCpy $INSTDIR $R9
  ${EndIf}
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/DESKTOP" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SectionDesktop}
  ${EndIf}
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "El programa, amb l'entrada del menú Inicia."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "Una drecera a Tovan a l'escriptori."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

!endif
