#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# The setup program under Wine, each case in a copy of one fresh prefix:
#   installer_under_wine.sh SETUP VERSION_INFO VERSION LINUX_DECODE WORK_DIR FOLDER ZIP UNINSTALLER [CERT]
# FOLDER is the install folder SETUP and ZIP were made from (cmake --install):
# the zip must hold exactly its files, and so must every install, byte for
# byte, with UNINSTALLER (the copy make-setup kept) beside them; for a signed
# setup program (the signed folder and zip), each program and DLL installed
# verifies against the certificate CERT; among them our licence
# (LICENSE.txt) and the notices (NOTICES.txt). Each case exports the class
# ids, the media-object registry, the uninstall entries and the keys of
# "Open with" (.wmv, .wma, .asf, our ProgIDs, Applications), installs
# silently (/S, which accepts the licence) with one decoder choice, checks
# the files, the entry, the class ids' servers, the player's Start-menu
# shortcut and "Open with" entries (no extension's default changed), the
# version resources (read by VERSION_INFO through Windows' version.dll) and
# the installed qel-decode.exe's MD5s against the Linux build's
# LINUX_DECODE, uninstalls with the entry's QuietUninstallString and finds
# the registry and drive C as they were.
#   none       nothing registered; an unknown /DECODERS= word installs nothing
#   unclaimed  into a folder given by /D=: Wine's WMV and WMA decoders keep
#              their class ids, ours serve the others
#   override   ours serve every class id; each ProgID's command plays a file
#   upgrade    unclaimed, then override over it: the same registry as override
#   default    no /DECODERS=: on Wine, override (Wine's own objects cannot
#              serve the plug-in), the same registry as override
#   foreign    unclaimed where another DLL serves two of the class ids, and
#              another player is .wmv's default and under its "Open with": all
#              of it stays
# QEL_SHARED_DIR's media add the shared samples (required when
# QEL_REQUIRE_MEDIA=1, as ./run test sets).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/missing_media.sh"

setup=$(realpath "$1")
version_info=$(realpath "$2")
version=$3
linux_decode=$(realpath -m "$4")
work=$(realpath -m "$5")
folder=$(realpath "$6")
zip_file=$(realpath "$7")
uninstaller=$(realpath "$8")
cert=${9:+$(realpath "$9")}
media_dir=${QEL_SHARED_DIR:+$QEL_SHARED_DIR/media}
if [ ! -x "$linux_decode" ]; then
  echo "$linux_decode is missing: build the debug preset first (cmake --build --preset debug)" >&2
  exit 1
fi

source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"
rm -rf "$work"
mkdir -p "$work/media"

# What every copy must hold: the folder's files, our licence and the notices
# among them, as the zip holds them.
shipped=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
for file in LICENSE.txt NOTICES.txt; do
  [[ " $shipped" == *" $file "* ]] || { echo "FAILED: the install folder $folder has no $file" >&2; exit 1; }
done
cmp -s "$folder/LICENSE.txt" "$(dirname "${BASH_SOURCE[0]}")/../../LICENSES/LGPL-2.1-or-later.txt" ||
  { echo "FAILED: LICENSE.txt is not our licence (LICENSES/LGPL-2.1-or-later.txt)" >&2; exit 1; }
mkdir "$work/zip"
(cd "$work/zip" && unzip -q "$zip_file")
zip_top=$(basename "$zip_file" .zip)
zip_top=${zip_top%-win32}
diff -r "$folder" "$work/zip/$zip_top" >&2 || { echo "FAILED: the zip does not hold the install folder's files" >&2; exit 1; }
make_wine_prefix "$work/pristine"
setup_path=$(timeout 60 winepath -w "$setup")
timeout 60 wineserver -k || true

wmv='{82D353DF-90BD-4382-8BC2-3F6192B76E34}'
wma='{2EEB4ADF-4578-4D10-BCA7-BB955F56320A}'
msmpeg4='{F371728A-6052-4D47-827C-D039335DFE0A}'
screen='{7BAFB3B1-D8F4-4279-9253-27DA423108DE}'
unclaimed=("$msmpeg4" '{CBA9E78B-49A3-49EA-93D4-6BCBA8C4DE07}' '{2A11BAE2-FE6E-4249-864B-9E9ED6E8DBC2}'
           '{03BE3AC4-84B7-4E0E-A78D-D3524E60395A}' "$screen" '{874131CB-4ECC-443B-8948-746B89595D20}')
uninstall_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall'
default_dir='C:\Program Files\qelWMSDK'

# Streams: generated WMV2 with WMA2 in ASF, Microsoft MPEG-4 v3 and MPEG-4
# part 2 (MP4S) in AVI; the shared samples of the class ids Wine leaves
# unclaimed, and the rest. Not WMA Voice: msvcrt's libm rounds some of its
# samples one step apart from glibc's (tests/e2e/windows_host_test.cpp).
clip() { ffmpeg -nostdin -v error -f lavfi -i testsrc2=size=176x144:rate=25:duration=1 "$@"; }
clip -f lavfi -i sine=f=440:r=44100:d=1 -c:v wmv2 -c:a wmav2 -b:a 64k "$work/media/wmv2-wma2.asf"
clip -c:v msmpeg4 "$work/media/mp43.avi"
clip -c:v mpeg4 -tag:v MP4S "$work/media/mp4s.avi"
ours_where_unclaimed=("$work/media/mp43.avi" "$work/media/mp4s.avi")
ours_everywhere=("$work/media/wmv2-wma2.asf")
# Samples of class ids Wine leaves unclaimed, and of the others.
unclaimed_samples=(mpg4-352x240.avi mss2-501x57-tiny.wmv)
claimed_samples=(wmv3-main-768x576-wma2.wmv wma2-44k-stereo.wma vc1-advanced-384x384.wmv wmapro-44k-stereo.wma)
if [ -n "$media_dir" ] && (cd "$media_dir" 2>/dev/null && ls "${unclaimed_samples[@]}" "${claimed_samples[@]}" >/dev/null 2>&1); then
  ours_where_unclaimed+=("${unclaimed_samples[@]/#/$media_dir/}")
  ours_everywhere+=("${claimed_samples[@]/#/$media_dir/}")
elif media_required; then
  echo "failed (QEL_REQUIRE_MEDIA=1): the shared samples are not all in ${media_dir:-QEL_SHARED_DIR}" >&2
  exit 1
else
  echo "the shared samples are not all in ${media_dir:-QEL_SHARED_DIR}: the generated streams only"
  media_dir=
fi
ours_everywhere+=("${ours_where_unclaimed[@]}")
declare -A linux_md5
for file in "${ours_everywhere[@]}"; do
  linux_md5[$file]=$("$linux_decode" "$file" --md5 2>/dev/null) || { echo "the Linux qel-decode fails on $file" >&2; exit 1; }
done
linux_list=$("$linux_decode" --list)

failures=0
fail() { echo "FAILED: $case: $*" >&2; failures=$((failures + 1)); }
wine_run() { timeout 300 wine "$@"; }

# The keys of "Open with" the setup program may touch, each exported to a file
# of its own (NAME=KEY under HKEY_CLASSES_ROOT).
extensions=(wmv wma asf)
open_with_keys=(applications=Applications)
for extension in "${extensions[@]}"; do
  open_with_keys+=("$extension=.$extension" "progid-$extension=qelWMSDK.qel-play.$extension")
done
# export_registry DIR: clsid.reg, dmo.reg, uninstall.reg and the open-with
# keys' NAME.reg in UTF-8 (a missing key's holds "missing").
export_registry() {
  mkdir -p "$1"
  local out commands entry
  out=$(timeout 60 winepath -w "$1")
  commands="regedit /E $out\\clsid.u16 HKEY_CLASSES_ROOT\\CLSID&regedit /E $out\\dmo.u16 HKEY_CLASSES_ROOT\\DirectShow\\MediaObjects&regedit /E $out\\uninstall.u16 $uninstall_key"
  for entry in "${open_with_keys[@]}"; do
    commands+="&regedit /E $out\\${entry%%=*}.u16 HKEY_CLASSES_ROOT\\${entry#*=}"
  done
  wine_run cmd /c "$commands" >/dev/null 2>&1
  local name
  for name in clsid dmo uninstall "${open_with_keys[@]%%=*}"; do
    if [ -f "$1/$name.u16" ]; then
      iconv -f UTF-16 -t UTF-8 "$1/$name.u16" | tr -d '\r' > "$1/$name.reg"
      rm "$1/$name.u16"
    else
      echo missing > "$1/$name.reg"
    fi
  done
}
same_registry() {  # STAGE DIR_A DIR_B
  local name
  for name in clsid dmo uninstall "${open_with_keys[@]%%=*}"; do
    cmp -s "$2/$name.reg" "$3/$name.reg" ||
      fail "$1: $name differs:"$'\n'"$(diff "$2/$name.reg" "$3/$name.reg" | head -40)"
  done
}
# Every file and folder of drive C but the prefix's own registry files.
drive_listing() { (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort); }
# The default value of a class id's InprocServer32 in a clsid.reg.
server_of() {
  awk -v key="[HKEY_CLASSES_ROOT\\\\CLSID\\\\$1\\\\InprocServer32]" \
    '/^\[/ { on = ($0 == key) } on && /^@=/ { sub(/^@=/, ""); print }' "$2"
}
reg_text() { sed 's/\\/\\\\/g; s/"/\\"/g; s/.*/"&"/' <<<"$1"; }  # a path as a .reg file writes it
expect_servers() {  # STAGE CLSID_REG SERVER ID...
  local stage=$1 file=$2 server=$3 id
  shift 3
  for id in "$@"; do
    [ "$(server_of "$id" "$file")" = "$server" ] || fail "$stage: $id is served by [$(server_of "$id" "$file")], not [$server]"
  done
}
expect_decodes() {  # FILE...
  local file output
  for file; do
    output=$(wine_run "$dir_unix/qel-decode.exe" "$file" --md5 2>/dev/null) ||
      fail "the installed qel-decode.exe failed on $(basename "$file")"
    [ "$output" = "${linux_md5[$file]}" ] ||
      fail "$(basename "$file"): [$output] from the installed qel-decode.exe, [${linux_md5[$file]}] on Linux"
  done
}
expect_no_decoder() {  # FILE
  if wine_run "$dir_unix/qel-decode.exe" "$1" --md5 >/dev/null 2>&1; then
    fail "$(basename "$1") decoded, with no decoder object of ours for it"
  fi
}

# begin CASE: a copy of the fresh prefix, its registry and files exported.
begin() {
  case=$1
  echo "== $case"
  export WINEPREFIX="$work/$case"
  cp -a "$work/pristine" "$WINEPREFIX"
}
snapshot_before() {
  export_registry "$work/$case-before"
  drive_listing > "$work/$case-before/drive"
}
# install [SETUP_OPTION...]: through cmd, which passes the command line as it
# is: NSIS reads /D= only unquoted, and Wine would quote it for its spaces.
# From the setup program's folder, so that its own path needs no quotes.
install() {
  (cd "$(dirname "$setup")" && wine_run cmd /c "$(basename "$setup") /S $*") || fail "setup $* answered $?"
  timeout 60 wineserver -w
}
# check_installed DIR [MADE_FOLDER]: the folder's files and the one entry in
# the installed programs.
check_installed() {
  dir=$1
  local made=${2:-}
  dir_unix=$(timeout 60 winepath -u "$dir")
  dir_unix=${dir_unix%/}
  local files
  files=$(cd "$dir_unix" 2>/dev/null && LC_ALL=C ls | tr '\n' ' ')
  [ "$files" = "${shipped}uninstall.exe " ] || fail "the install folder holds [$files], not [${shipped}uninstall.exe]"
  local file
  for file in $shipped; do
    cmp -s "$folder/$file" "$dir_unix/$file" || fail "the installed $file is not the one the setup program was made from"
  done
  cmp -s "$uninstaller" "$dir_unix/uninstall.exe" || fail "the installed uninstall.exe is not the one the setup program holds"
  if [ -n "$cert" ]; then
    for file in $shipped uninstall.exe; do
      [ "$(head -c 2 "$dir_unix/$file")" != MZ ] || osslsigncode verify -CAfile "$cert" -in "$dir_unix/$file" >/dev/null 2>&1 ||
        fail "the installed $file is not signed by $(basename "$cert")"
    done
  fi
  export_registry "$work/$case-installed"
  local entry size kilobytes
  entry=$(sed -n '/^\[.*\\Uninstall\\/,/^$/p' "$work/$case-installed/uninstall.reg")
  size=$(du -sk --apparent-size "$dir_unix" | cut -f1)
  kilobytes=$(sed -n 's/^"EstimatedSize"=dword:\(.*\)/\1/p' <<<"$entry")
  kilobytes=$((16#${kilobytes:-0}))
  [ "$kilobytes" -ge $((size * 9 / 10)) ] && [ "$kilobytes" -le $((size * 11 / 10 + 8)) ] ||
    fail "EstimatedSize $kilobytes KB for $size KB of files"
  local expected
  expected=$(cat <<EOF
[$uninstall_key\\qelWMSDK]
"DisplayName"="qelWMSDK $version"
"DisplayVersion"="$version"
"EstimatedSize"=dword:$(printf '%08x' "$kilobytes")
"InstallLocation"=$(reg_text "$dir")
"NoModify"=dword:00000001
"NoRepair"=dword:00000001
"Publisher"="qelWMSDK"
"qelWMSDK.MadeFolder"=$(reg_text "$made")
$(for extension in asf wma wmv; do
    printf '"qelWMSDK.MadeKeys.%s"=dword:%08x\n' "$extension" "$(made_keys "$extension")"
  done)
"QuietUninstallString"=$(reg_text "\"$dir\\uninstall.exe\" /S")
"UninstallString"=$(reg_text "\"$dir\\uninstall.exe\"")
EOF
)
  [ "$(sed '/^$/d' <<<"$entry")" = "$expected" ] ||
    fail "the uninstall entry:"$'\n'"$(diff <(echo "$expected") <(sed '/^$/d' <<<"$entry"))"
  ours=$(reg_text "$dir\\qelDecoders.dll")
  check_player "$dir"
}
# made_keys EXT: the keys under .EXT the install has to make (the setup
# program's MADE_KEYS bits: 1 the extension's, 2 OpenWithProgids, 4
# OpenWithList, 8 its entry for the player), from the export before it.
made_keys() {
  local before="$work/$case-before/$1.reg" bits=0
  [ "$(head -1 "$before")" != missing ] || { echo 15; return; }
  grep -qxF "[HKEY_CLASSES_ROOT\\.$1\\OpenWithProgids]" "$before" || bits=$((bits | 2))
  grep -qxF "[HKEY_CLASSES_ROOT\\.$1\\OpenWithList]" "$before" || bits=$((bits | 4))
  grep -qxF "[HKEY_CLASSES_ROOT\\.$1\\OpenWithList\\qel-play.exe]" "$before" || bits=$((bits | 8))
  echo "$bits"
}
# The lines of a .reg file as KEY, and KEY<tab>VALUE for each value, sorted.
reg_lines() {
  awk '/^\[/ { key = $0; print key; next } key != "" && NF { print key "\t" $0 }' "$1" | LC_ALL=C sort
}
# check_player DIR: the Start-menu shortcut to DIR's qel-play.exe and "Open
# with": the application with its command and types, a ProgID of ours for
# each extension, listed beside whatever the extension had (its default
# untouched), and nothing else changed.
check_player() {
  local dir=$1 installed="$work/$case-installed" before="$work/$case-before" command extension key expected
  local shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/qel-play.lnk"
  if [ ! -f "$shortcut" ]; then
    fail "no qel-play.lnk in the Start menu: [$(cd "$WINEPREFIX/drive_c" && find . -name '*.lnk' | tr '\n' ' ')]"
  elif ! strings -el "$shortcut" | grep -qxF qel-play.exe || ! strings -el "$shortcut" | grep -qxF "$dir"; then
    # The link holds the target as the names along its path, and the folder
    # it starts in whole.
    fail "the Start-menu shortcut is not to qel-play.exe in $dir: [$(strings -el "$shortcut" | tr '\n' ' ')]"
  fi
  command=$(reg_text "\"$dir\\qel-play.exe\" \"%1\"")
  key='[HKEY_CLASSES_ROOT\Applications\qel-play.exe'
  expected=$(printf '%s\n' "$key]" "$key]"$'\t''"FriendlyAppName"="qel-play"' "$key\\shell]" "$key\\shell\\open]" \
               "$key\\shell\\open\\command]" "$key\\shell\\open\\command]"$'\t'"@=$command" "$key\\SupportedTypes]" \
               "$key\\SupportedTypes]"$'\t''".asf"=""' "$key\\SupportedTypes]"$'\t''".wma"=""' \
               "$key\\SupportedTypes]"$'\t''".wmv"=""' | LC_ALL=C sort)
  expect_lines Applications "$before/applications.reg" "$installed/applications.reg" "$expected"
  for extension in "${extensions[@]}"; do
    key="[HKEY_CLASSES_ROOT\\qelWMSDK.qel-play.$extension"
    expected=$(printf '%s\n' "$key]" "$key]"$'\t'"@=\"$(progid_description "$extension")\"" "$key\\shell]" \
                 "$key\\shell\\open]" "$key\\shell\\open\\command]" "$key\\shell\\open\\command]"$'\t'"@=$command" |
               LC_ALL=C sort)
    expect_lines "qelWMSDK.qel-play.$extension" "$before/progid-$extension.reg" "$installed/progid-$extension.reg" "$expected"
    key="[HKEY_CLASSES_ROOT\\.$extension"
    expected=$(printf '%s\n' "$key]" "$key\\OpenWithList]" "$key\\OpenWithList\\qel-play.exe]" \
                 "$key\\OpenWithList\\qel-play.exe]"$'\t''@=""' "$key\\OpenWithProgids]" \
                 "$key\\OpenWithProgids]"$'\t'"\"qelWMSDK.qel-play.$extension\"=\"\"" | LC_ALL=C sort)
    expect_lines ".$extension" "$before/$extension.reg" "$installed/$extension.reg" "$expected"
  done
}
# expect_lines NAME BEFORE INSTALLED LINES: the installed export holds what
# the one before held (a missing key, nothing) and LINES (reg_lines'), no more.
expect_lines() {
  local wanted
  wanted=$({ [ "$(head -1 "$2")" = missing ] || reg_lines "$2"; echo "$4"; } | LC_ALL=C sort -u)
  [ "$(reg_lines "$3")" = "$wanted" ] || fail "$1 installed:"$'\n'"$(diff <(echo "$wanted") <(reg_lines "$3"))"
}
# expect_opens_with_player: each ProgID's open command, run as Explorer runs
# it (start /progIDOpen), plays a stream with the installed player (SDL's
# dummy video and disk audio drivers): status 0, and sound played.
expect_opens_with_player() {
  local extension played
  for extension in "${extensions[@]}"; do
    played="$work/$case-played-$extension.s16"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$played \
      wine_run start /wait /progIDOpen "qelWMSDK.qel-play.$extension" "$(timeout 60 winepath -w "$work/media/wmv2-wma2.asf")" \
      >/dev/null 2>&1 || fail "qelWMSDK.qel-play.$extension's command answered $?"
    [ -n "$(tr -d '\0' < "$played" 2>/dev/null | head -c 1)" ] || fail "qelWMSDK.qel-play.$extension's command played no sound"
  done
}
progid_description() {
  case $1 in
    wmv) echo "Windows Media Video" ;;
    wma) echo "Windows Media Audio" ;;
    asf) echo "Advanced Systems Format media" ;;
  esac
}
# uninstall: the entry's QuietUninstallString, then a restart, which deletes
# the uninstaller's copy of itself in the temporary folder as on Windows
# (NSIS's empty folder for it, ~nsu*.tmp, stays); all as before.
uninstall() {
  local quiet program
  quiet=$(timeout 60 wine reg query "$uninstall_key\\qelWMSDK" /v QuietUninstallString 2>/dev/null |
          tr -d '\r' | sed -n 's/^ *QuietUninstallString *REG_SZ *//p')
  program=${quiet%\" /S}
  program=${program#\"}
  [ "$quiet" = "\"$program\" /S" ] || fail "QuietUninstallString is [$quiet]"
  wine_run "$program" /S || fail "the uninstaller answered $?"
  timeout 60 wineserver -w
  timeout 120 wineboot -r >/dev/null 2>&1
  timeout 60 wineserver -w
  export_registry "$work/$case-after"
  same_registry "after uninstalling" "$work/$case-before" "$work/$case-after"
  drive_listing | grep -v '/Temp/~nsu[0-9]*\.tmp$' > "$work/$case-after/drive" || true
  cmp -s "$work/$case-before/drive" "$work/$case-after/drive" ||
    fail "drive C after uninstalling:"$'\n'"$(diff "$work/$case-before/drive" "$work/$case-after/drive" | head -20)"
}
# end: a case's prefix (600 MB) is kept only while something failed.
end() {
  timeout 60 wineserver -k || true
  [ "$failures" -ne 0 ] || rm -rf "$WINEPREFIX"
}

begin none
snapshot_before
status=0
wine_run "$setup" /S /DECODERS=some 2>/dev/null || status=$?
[ "$status" -eq 87 ] || fail "setup /S /DECODERS=some answered $status, not 87 (invalid parameter)"
timeout 60 wineserver -w
[ ! -e "$WINEPREFIX/drive_c/Program Files/qelWMSDK" ] || fail "setup with /DECODERS=some installed files"
install /DECODERS=none
check_installed "$default_dir" "$default_dir"
for name in clsid dmo; do
  cmp -s "$work/$case-before/$name.reg" "$work/$case-installed/$name.reg" || fail "/DECODERS=none changed $name"
done
[ "$(wine_run "$dir_unix/qel-decode.exe" --list 2>/dev/null | tr -d '\r')" = "$linux_list" ] ||
  fail "the installed qel-decode.exe does not list the plug-in's decoders"
expect_no_decoder "$work/media/mp43.avi"
# What Windows reads from the version resources.
version_lines=$(cd "$dir_unix" && wine_run "$version_info" qelWMSDK.dll qelDecoders.dll qel-decode.exe qel-play.exe "$setup_path" 2>/dev/null |
                tr -d '\r' | grep -v 'FileDescription=') || fail "a version resource is missing"
expected_versions=
for file in qelWMSDK.dll:2 qelDecoders.dll:2 qel-decode.exe:1 qel-play.exe:1; do
  name=${file%:*}
  expected_versions+="$name fixed $version.0 $version.0 ${file#*:}
$name CompanyName=qelWMSDK
$name FileVersion=$version
$name InternalName=${name%.*}
$name OriginalFilename=$name
$name ProductName=qelWMSDK
$name ProductVersion=$version
"
done
setup_name=$(basename "$setup")
expected_versions+="$setup_name fixed $version.0 $version.0 1
$setup_name CompanyName=qelWMSDK
$setup_name FileVersion=$version
$setup_name ProductName=qelWMSDK
$setup_name ProductVersion=$version"
[ "$version_lines" = "$expected_versions" ] ||
  fail "the version resources:"$'\n'"$(diff <(echo "$expected_versions") <(echo "$version_lines"))"
uninstall
end

begin unclaimed
snapshot_before
install /DECODERS=unclaimed '/D=C:\Media Tools\qel WMSDK'
check_installed 'C:\Media Tools\qel WMSDK' 'C:\Media Tools'
expect_servers "unclaimed" "$work/$case-installed/clsid.reg" "$(server_of "$wmv" "$work/$case-before/clsid.reg")" "$wmv"
expect_servers "unclaimed" "$work/$case-installed/clsid.reg" "$(server_of "$wma" "$work/$case-before/clsid.reg")" "$wma"
expect_servers "unclaimed" "$work/$case-installed/clsid.reg" "$ours" "${unclaimed[@]}"
expect_decodes "${ours_where_unclaimed[@]}"
uninstall
[ ! -e "$WINEPREFIX/drive_c/Media Tools" ] || fail "the parent folder made for /D= stays"
end

begin override
snapshot_before
install /DECODERS=override
check_installed "$default_dir" "$default_dir"
expect_servers "override" "$work/$case-installed/clsid.reg" "$ours" "$wmv" "$wma" "${unclaimed[@]}"
expect_decodes "${ours_everywhere[@]}"
expect_opens_with_player
uninstall
end

begin upgrade
snapshot_before
install /DECODERS=unclaimed
install /DECODERS=override
check_installed "$default_dir" "$default_dir"
same_registry "override over unclaimed" "$work/override-installed" "$work/$case-installed"
uninstall
end

begin default
snapshot_before
install
check_installed "$default_dir" "$default_dir"
same_registry "the default on $(wine --version)" "$work/override-installed" "$work/$case-installed"
expect_decodes "$work/media/wmv2-wma2.asf"
uninstall
end

begin foreign
foreign=$(reg_text 'C:\windows\system32\foreign.dll')
for id in "$msmpeg4" "$screen"; do
  wine_reg add "HKCR\\CLSID\\$id\\InprocServer32" /ve /t REG_SZ /d 'C:\windows\system32\foreign.dll' /f
  wine_reg add "HKCR\\CLSID\\$id\\InprocServer32" /v ThreadingModel /t REG_SZ /d Both /f
done
# Another player, .wmv's default and under its "Open with"; a .wma with an
# OpenWithProgids of another's; an .asf with an empty OpenWithProgids.
wine_reg add 'HKCR\.wmv' /ve /t REG_SZ /d Other.Player.wmv /f
wine_reg add 'HKCR\.wmv' /v 'Content Type' /t REG_SZ /d video/x-ms-wmv /f
wine_reg add 'HKCR\.wmv\OpenWithProgids' /v Other.Player.wmv /t REG_NONE /f
wine_reg add 'HKCR\.wmv\OpenWithList\other-player.exe' /f
wine_reg add 'HKCR\Other.Player.wmv\shell\open\command' /ve /t REG_SZ /d '"C:\other\other-player.exe" "%1"' /f
wine_reg add 'HKCR\.wma\OpenWithProgids' /v Other.Player.wma /t REG_NONE /f
wine_reg add 'HKCR\.asf\OpenWithProgids' /f
snapshot_before
install /DECODERS=unclaimed
check_installed "$default_dir" "$default_dir"
expect_servers "foreign" "$work/$case-installed/clsid.reg" "$foreign" "$msmpeg4" "$screen"
expect_servers "foreign" "$work/$case-installed/clsid.reg" "$ours" "${unclaimed[@]:1:3}" "${unclaimed[5]}"
expect_decodes "$work/media/mp43.avi"
[ -z "$media_dir" ] || expect_no_decoder "$media_dir/mpg4-352x240.avi"
uninstall
end

[ "$failures" -eq 0 ] || exit 1
rm -rf "$work/pristine"
echo "setup and uninstall under $(wine --version) in every decoder choice, an upgrade, the default and beside a foreign server: the registry and drive C as before"
