// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/windows/com_test_run.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/com/com_api.h"

// Runs the googletest program on the calling thread inside the multithreaded apartment and returns
// RUN_ALL_TESTS' result as exit code; a failed start prints the same kind of count line with one
// failure and returns 1.
int RunTestsWithCom(int& argc, char** argv, bool (*prepare)(), const char* failure) {
    ::testing::InitGoogleTest(&argc, argv);
    // FAILED lets S_FALSE pass: COM was then already initialised on this thread.
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        std::printf("CoInitializeEx failed\n0 passed, 1 failed\n");
        return 1;
    }
    if (prepare != nullptr && !prepare()) {
        std::printf("%s\n0 passed, 1 failed\n", failure);
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    std::printf("%d passed, %d failed, %d skipped\n", run.successful_test_count(), run.failed_test_count(),
                run.skipped_test_count());
    CoUninitialize();
    return result;
}
