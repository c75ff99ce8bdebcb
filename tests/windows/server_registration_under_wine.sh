#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Registers qelDecoders.dll with regsvr32 in a fresh Wine prefix of its own:
#   server_registration_under_wine.sh DECODERS_DLL PREFIX_DIR
# Beside Wine's own WMV and WMA registrations it plants a foreign server
# under the screen class id and an InprocServer32 key without a server under
# the speech class id. Then: the default registration serves only the class
# ids that no server claims; /i:override (twice, then from a new place)
# serves all eight; another server takes the WMA class id; /u puts every
# other class key back exactly as it was and leaves the WMA one to that
# server; an unknown DllInstall word fails and changes nothing.
set -euo pipefail

dll=$(realpath "$1")
prefix=$(realpath -m "$2")
source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"
make_wine_prefix "$prefix"
keep_wineserver

wmv='{82D353DF-90BD-4382-8BC2-3F6192B76E34}'
wma='{2EEB4ADF-4578-4D10-BCA7-BB955F56320A}'
screen='{7BAFB3B1-D8F4-4279-9253-27DA423108DE}'
speech='{874131CB-4ECC-443B-8948-746B89595D20}'
unclaimed=('{F371728A-6052-4D47-827C-D039335DFE0A}' '{CBA9E78B-49A3-49EA-93D4-6BCBA8C4DE07}'
           '{2A11BAE2-FE6E-4249-864B-9E9ED6E8DBC2}' '{03BE3AC4-84B7-4E0E-A78D-D3524E60395A}')
all=("$wmv" "$wma" "$screen" "$speech" "${unclaimed[@]}")
dll_path=$(timeout 60 winepath -w "$dll")

plant_foreign_servers "$screen" "$speech"

# Every class key with its subkeys, values, types and data; one Wine start.
snapshot() {
  local id command=''
  for id in "${all[@]}"; do command+="echo $id&reg query HKCR\\CLSID\\$id /s&"; done
  # reg answers 1 for a key that is not there.
  { timeout 120 wine cmd /c "${command%&}" 2>/dev/null || true; } | tr -d '\r'
}
# The class id's lines of a snapshot.
class_lines() { awk -v id="$1" '/^\{/ { on = ($0 == id) } on' <<<"$2"; }
# The default value and ThreadingModel of the class id's InprocServer32.
server_of() {
  class_lines "$1" "$2" | awk '/^HKEY_/ { on = /\\InprocServer32$/ } on && /REG_/' |
    sed -n 's/^ *(Default) *REG_SZ *//p; s/^ *ThreadingModel *REG_SZ *//p' | paste -sd '|'
}

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
expect_served() {  # STAGE SNAPSHOT PATH ID...
  local stage=$1 state=$2 path=$3 id
  shift 3
  for id in "$@"; do
    [ "$(server_of "$id" "$state")" = "$path|Both" ] ||
      fail "$stage: $id is not served by $path: [$(server_of "$id" "$state")]"
  done
}
expect_unchanged() {  # STAGE EARLIER_SNAPSHOT SNAPSHOT ID...
  local stage=$1 earlier=$2 state=$3 id
  shift 3
  for id in "$@"; do
    [ "$(class_lines "$id" "$state")" = "$(class_lines "$id" "$earlier")" ] ||
      fail "$stage: $id changed:"$'\n'"$(diff <(class_lines "$id" "$earlier") <(class_lines "$id" "$state"))"
  done
}
regsvr32() {  # DLL_PATH OPTION...
  local path=$1
  shift
  timeout 120 wine regsvr32 /s "$@" "$path" 2>/dev/null
}

before=$(snapshot)
[ -n "$(server_of "$wmv" "$before")" ] && [ -n "$(server_of "$wma" "$before")" ] ||
  fail "Wine registers no WMV or WMA decoder object here"

regsvr32 "$dll_path" || fail "regsvr32 answered $?"
state=$(snapshot)
expect_unchanged "default registration" "$before" "$state" "$wmv" "$wma" "$screen"
expect_served "default registration" "$state" "$dll_path" "$speech" "${unclaimed[@]}"

regsvr32 "$dll_path" /n /i:override || fail "regsvr32 /n /i:override answered $?"
regsvr32 "$dll_path" /n /i:override || fail "regsvr32 /n /i:override a second time answered $?"
state=$(snapshot)
expect_served "override" "$state" "$dll_path" "${all[@]}"

# The DLL moved and registered again: still ours, with what was kept the
# first time.
moved="$prefix/drive_c/moved/qelDecoders.dll"
mkdir -p "$(dirname "$moved")"
cp "$dll" "$moved"
moved_path=$(timeout 60 winepath -w "$moved")
regsvr32 "$moved_path" /n /i:override || fail "regsvr32 /n /i:override from the new place answered $?"
state=$(snapshot)
expect_served "override from the new place" "$state" "$moved_path" "${all[@]}"

# Another server takes the WMA class id from us: unregistering leaves it.
other='C:\other\wma.dll'
wine_reg add "HKCR\\CLSID\\$wma\\InprocServer32" /ve /t REG_SZ /d "$other" /f
regsvr32 "$moved_path" /u || fail "regsvr32 /u answered $?"
state=$(snapshot)
expect_unchanged "unregistration" "$before" "$state" "$wmv" "$screen" "$speech" "${unclaimed[@]}"
[ "$(server_of "$wma" "$state")" = "$other|Both" ] ||
  fail "unregistration: the WMA class id lost the server that took it: [$(server_of "$wma" "$state")]"
if grep -q 'qelDecoders\.' <<<"$(class_lines "$wma" "$state")"; then
  fail "unregistration: values of ours stay under the WMA class id"
fi

after=$state
if regsvr32 "$moved_path" /n /i:everything; then fail "DllInstall took an unknown word"; fi
state=$(snapshot)
expect_unchanged "unknown word" "$after" "$state" "${all[@]}"

[ "$failures" -eq 0 ] || exit 1
echo "registration, override, a moved DLL and unregistration leave every class key as it was"
