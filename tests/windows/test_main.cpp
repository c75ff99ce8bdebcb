// The Windows test program: initialises COM on its thread as a host must,
// registers the task-memory spy, runs every test and closes with a plain
// count line.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/com/com_api.h"
#include "tests/windows/task_memory_spy.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        std::printf("CoInitializeEx failed\n0 passed, 1 failed\n");
        return 1;
    }
    if (!InstallTaskMemorySpy()) {
        std::printf("CoRegisterMallocSpy failed\n0 passed, 1 failed\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    std::printf("%d passed, %d failed, %d skipped\n", run.successful_test_count(), run.failed_test_count(),
                run.skipped_test_count());
    CoUninitialize();
    return result;
}
