#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Runs the console tests of the Windows test program with its standard
# output on a terminal, so that Wine gives it a console:
#   console_under_wine.sh TEST_EXE PREFIX_DIR
# The console's code page is Wine's OEM one for the prefix (437), not UTF-8.
set -euo pipefail

test_exe=$(realpath "$1")
prefix=$(realpath -m "$2")
source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"
make_wine_prefix "$prefix"
wine_reg add 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v OEMCP /t REG_SZ /d 437 /f
timeout 60 wineserver -w

export QEL_REQUIRE_CONSOLE=1 GTEST_FILTER='ConsoleText.*' LC_ALL=C.UTF-8
log="$prefix.console.log"
status=0
timeout 300 script -qec "wine '$test_exe'" "$log" >/dev/null || status=$?
# The terminal's copy, without the console's cursor and colour sequences.
sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$log" | tr -d '\r' | grep -E 'Failure|Expected|Actual|passed|failed' || true
exit "$status"
