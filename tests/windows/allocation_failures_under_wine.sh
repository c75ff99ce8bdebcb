#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Fails each allocation of qelDecoders.dll's registration and class objects in
# turn, under Wine:
#   allocation_failures_under_wine.sh TEST_EXE FAILING_DECODERS_DLL PREFIX_DIR
# FAILING_DECODERS_DLL is the DLL's test flavour, with its failing-allocation
# switch. In a fresh prefix of its own, beside Wine's WMV and WMA
# registrations, a foreign server is planted under the screen class id and a
# server key without a server under the speech one, as the registration test
# has them, so that registration keeps what was there and skips what another
# server claims.
set -euo pipefail

test_exe=$(realpath "$1")
dll=$(realpath "$2")
prefix=$(realpath -m "$3")
source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"
make_wine_prefix "$prefix"
keep_wineserver

# The screen and speech class ids.
plant_foreign_servers '{7BAFB3B1-D8F4-4279-9253-27DA423108DE}' '{874131CB-4ECC-443B-8948-746B89595D20}'

export QEL_FAILING_DECODERS_PATH
QEL_FAILING_DECODERS_PATH=$(timeout 60 winepath -w "$dll")
run_wine_program "$test_exe" 600
