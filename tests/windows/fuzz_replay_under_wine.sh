#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Replays the packet fuzz targets' seeds, kept corpus and findings (made in
# FUZZ_BUILD_DIR by fuzz/run) through qelWMSDK.dll and qelDecoders.dll under
# Wine, one family at a time:
#   fuzz_replay_under_wine.sh REPLAY_EXE PLUGIN_DLL DECODERS_DLL PREFIX_DIR FUZZ_BUILD_DIR
# Skipped when fuzz/run has not made them (failed under QEL_REQUIRE_MEDIA=1).
set -euo pipefail
shopt -s nullglob
source "$(dirname "${BASH_SOURCE[0]}")/../support/missing_media.sh"

replay_exe=$(realpath "$1")
plugin_dll=$(realpath "$2")
decoders_dll=$(realpath "$3")
prefix=$(realpath -m "$4")
fuzz=$(realpath -m "$5")
if [ ! -f "$fuzz/targets.txt" ] || [ ! -d "$fuzz/seeds" ]; then
  missing_media "no fuzz inputs in $fuzz: run fuzz/run, or configure with -DQEL_FUZZ_BUILD_DIR=<its build>"
fi

source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"
make_wine_prefix "$prefix"
keep_wineserver
decoders_windows_path=$(timeout 60 winepath -w "$decoders_dll")
timeout 120 wine regsvr32 /s /n /i:override "$decoders_windows_path" ||
  { echo "regsvr32 /n /i:override qelDecoders.dll failed" >&2; exit 1; }
export QEL_PLUGIN_PATH
QEL_PLUGIN_PATH=$(timeout 60 winepath -w "$plugin_dll")

status=0
while read -r target; do
  [[ $target =~ ^packet_(.*)_fuzzer$ ]] || continue
  inputs=()
  for input in "$fuzz/seeds/$target" "$fuzz/corpus/$target" "$fuzz/artifacts/$target"-*; do
    [ -e "$input" ] && inputs+=("$(timeout 60 winepath -w "$input")")
  done
  result=0
  timeout 900 wine "$replay_exe" "${BASH_REMATCH[1]}" "${inputs[@]}" 2>"$prefix.$target.log" || result=$?
  if [ "$result" -ne 0 ]; then
    echo "$target: exit $result under Wine; last input: $(tr '\r' '\n' < "$prefix.$target.log" | tail -2 | head -1)" >&2
    status=1
  fi
done < "$fuzz/targets.txt"
exit "$status"
