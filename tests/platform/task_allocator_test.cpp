// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include <gtest/gtest.h>

#include "platform/com/com_api.h"
#include "platform/linux/standin_diagnostics.h"

namespace {

TEST(TaskAllocatorTest, CountsBlocksInUse) {
    // Other code in the process may have moved the counters already, so the checks compare with
    // their starting values, not with zero.
    const std::int32_t before = QelTaskMemBlocksInUse();
    const std::int32_t nullFrees = QelTaskMemNullFrees();
    void* first = CoTaskMemAlloc(88);
    void* empty = CoTaskMemAlloc(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(empty, nullptr) << "a 0-byte request still gets a block";
    EXPECT_NE(first, empty);
    EXPECT_EQ(QelTaskMemBlocksInUse(), before + 2);
    CoTaskMemFree(first);
    CoTaskMemFree(empty);
    // Freeing null raises only its own counter; the two real frees alone bring the block count
    // back.
    CoTaskMemFree(nullptr);
    EXPECT_EQ(QelTaskMemBlocksInUse(), before);
    EXPECT_EQ(QelTaskMemNullFrees(), nullFrees + 1);
}

}  // namespace
