// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The Windows test program: initialises COM on its thread as a host must,
// registers the task-memory spy, runs every test and closes with a plain
// count line.
#include "tests/windows/com_test_run.h"
#include "tests/windows/task_memory_spy.h"

int main(int argc, char** argv) {
    return RunTestsWithCom(argc, argv, InstallTaskMemorySpy, "CoRegisterMallocSpy failed");
}
