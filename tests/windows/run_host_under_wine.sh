#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# qel-decode.exe or qel-play.exe under Wine against the Linux program, case
# for case:
#   run_host_under_wine.sh COMPARISON_TEST BUILD_DIR PREFIX_DIR APP_DIR [GTEST_FILTER]
# COMPARISON_TEST is the Linux build's e2e_windows_host_test or
# player_windows_test, which runs both programs on each file, the Windows one
# as QEL_WINDOWS_DECODE or QEL_WINDOWS_PLAY names it. cmake --install of the
# windows build BUILD_DIR makes APP_DIR, the folder a user copies, which must
# hold exactly our binaries, README.txt, LICENSE.txt and NOTICES.txt: the
# programs find the plug-in beside themselves. Our decoder objects are
# registered with /i:override in a fresh prefix of this test's own
# (wine_prefix.sh), so they serve every catalogue class id, Wine's WMV and WMA
# stubs included.
set -euo pipefail

comparison_test=$(realpath -m "$1")
build=$(realpath "$2")
prefix=$(realpath -m "$3")
app=$(realpath -m "$4")
filter=${5:-*}

if [ ! -x "$comparison_test" ]; then
  echo "$comparison_test is missing: build the Linux tree QEL_LINUX_BUILD_DIR names (cmake --build --preset debug)" >&2
  exit 1
fi

source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"
make_wine_prefix "$prefix"
keep_wineserver

rm -rf "$app"
cmake --install "$build" --prefix "$app" >/dev/null
installed=$(cd "$app" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
# The trap-checks build leaves the player out (QEL_BUILD_PLAYER).
player=
if grep -q '^QEL_BUILD_PLAYER:BOOL=ON$' "$build/CMakeCache.txt"; then player="qel-play.exe "; fi
if [ "$installed" != "LICENSE.txt NOTICES.txt README.txt qel-decode.exe ${player}qelDecoders.dll qelWMSDK.dll " ]; then
  echo "the installed folder holds: $installed" >&2
  exit 1
fi
timeout 120 wine regsvr32 /s /n /i:override "$(timeout 60 winepath -w "$app/qelDecoders.dll")"

export QEL_WINDOWS_DECODE="$app/qel-decode.exe" QEL_WINDOWS_PLAY="$app/qel-play.exe"
# Wine hands a program the Unix arguments converted from the locale's
# encoding: names outside ASCII arrive intact from a UTF-8 locale only.
export LC_ALL=C.UTF-8
echo "comparing the Windows programs under $(wine --version) with the Linux build's ($(basename "$comparison_test"))"
status=0
timeout 2700 "$comparison_test" --gtest_filter="$filter" || status=$?
[ "$status" -eq 124 ] && echo "the comparison did not finish within 2700 s" >&2
exit "$status"
