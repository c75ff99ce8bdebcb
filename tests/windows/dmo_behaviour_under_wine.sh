#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Runs the decoder objects' behaviour table under Wine against qelDecoders.dll:
#   dmo_behaviour_under_wine.sh TEST_EXE DECODERS_DLL PREFIX_DIR FIXTURE_DIR SHARED_DIR
# In a fresh prefix of its own: the clips the test program asks for are made
# with the ffmpeg CLI (where there is one), qelDecoders.dll takes over all
# eight class ids (regsvr32 /n /i:override), the whole table runs through
# the COM runtime with the media-object registry checked, and after
# regsvr32 /u the registry must hold no entry of ours and be as before.
set -euo pipefail

test_exe=$(realpath "$1")
dll=$(realpath "$2")
prefix=$(realpath -m "$3")
fixtures=$(realpath -m "$4")
shared=$(realpath -m "$5")
source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"
make_wine_prefix "$prefix"
keep_wineserver

rm -rf "$fixtures"
mkdir -p "$fixtures"
if command -v ffmpeg >/dev/null; then
  while IFS= read -r arguments; do
    eval "ffmpeg -nostdin -v error -y $arguments"
  done < <(timeout 120 wine "$test_exe" --fixture-commands "$fixtures" | tr -d '\r')
fi
export QEL_BEHAVIOUR_FIXTURES
QEL_BEHAVIOUR_FIXTURES=$(timeout 60 winepath -w "$fixtures")
if [ -d "$shared" ]; then
  export QEL_SHARED_DIR
  QEL_SHARED_DIR=$(timeout 60 winepath -w "$shared")
fi

# The media-object registry as reg shows it; one Wine start.
registry() { { timeout 120 wine reg query 'HKCR\DirectShow\MediaObjects' /s 2>/dev/null || true; } | tr -d '\r'; }
regsvr32() { timeout 120 wine regsvr32 /s "$@" "$(timeout 60 winepath -w "$dll")" 2>/dev/null; }

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
before=$(registry)

regsvr32 /n /i:override || fail "regsvr32 /n /i:override answered $?"
echo "running $(basename "$test_exe") under $(wine --version)"
status=0
QEL_DMO_REGISTRATION=registered timeout 900 wine "$test_exe" || status=$?
[ "$status" -eq 124 ] && fail "the test program did not finish within 900 s"
[ "$status" -eq 0 ] || fail "the behaviour table answered $status"

regsvr32 /u || fail "regsvr32 /u answered $?"
QEL_DMO_REGISTRATION=removed timeout 300 wine "$test_exe" --gtest_filter='Classes/DmoRegistry.*' ||
  fail "entries of ours are left after regsvr32 /u"
[ "$(registry)" = "$before" ] ||
  fail "the media-object registry changed:"$'\n'"$(diff <(echo "$before") <(registry))"

[ "$failures" -eq 0 ] || exit 1
