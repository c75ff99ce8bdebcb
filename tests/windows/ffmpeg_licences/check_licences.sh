#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# check_licences.sh REPORT_EXE PREFIX_DIR NOTICES_TXT
# The FFmpeg we link into the Windows binaries must stay LGPL: REPORT_EXE
# (ffmpeg_report.cpp, linked against that build) runs under Wine and every
# library must report "LGPL version 2.1 or later". An --enable-gpl or
# --enable-nonfree in the configuration, or a GPL part that turns it on,
# changes what they report and fails here. The notices (NOTICES_TXT) must
# state libavcodec's licence and configuration as it reports them.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: check_licences.sh REPORT_EXE PREFIX_DIR NOTICES_TXT" >&2; exit 2; }
report_exe=$(realpath "$1")
notices=$3
source "$(dirname "${BASH_SOURCE[0]}")/../wine_prefix.sh"
make_wine_prefix "$(realpath -m "$2")"
keep_wineserver

report=$(run_wine_program "$report_exe" 60 | tr -d '\r')
wanted="LGPL version 2.1 or later"
failures=0
for library in libavcodec libavformat libavutil libswscale libswresample; do
  licence=$(sed -n "s/^$library licence: //p" <<<"$report")
  if [ "$licence" != "$wanted" ]; then
    echo "FAILED: $library reports the licence [$licence], not [$wanted]" >&2
    failures=$((failures + 1))
  fi
done
# The notices' lines, word for word.
for kind in "licence:avcodec_license()" "configuration:avcodec_configuration()"; do
  reported=$(sed -n "s/^libavcodec ${kind%%:*}: //p" <<<"$report")
  stated=$(grep -F "(${kind#*:}): " "$notices" | sed 's/^[^:]*: //')
  if [ -z "$reported" ] || [ "$stated" != "$reported" ]; then
    echo "FAILED: the notices say [$stated] where libavcodec's ${kind#*:} reports [$reported]" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "every FFmpeg library linked in reports: $wanted"
