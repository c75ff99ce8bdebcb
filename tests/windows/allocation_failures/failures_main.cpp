// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The allocation-failure test program, run under Wine by
// allocation_failures_under_wine.sh against the test flavour of
// qelDecoders.dll.
#include "tests/windows/com_test_run.h"

int main(int argc, char** argv) { return RunTestsWithCom(argc, argv, nullptr, ""); }
