// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The scripted-decoder table under Wine: qelWMSDK.dll as a host loads it,
// task memory counted by the spy the program installs (test_main.cpp). The
// real runtime does not show null frees to a spy.
#include "tests/decoder/plugin_under_test.h"

#include <gtest/gtest.h>

#include "tests/windows/loaded_plugin.h"
#include "tests/windows/task_memory_spy.h"

const DecoderInfo& PluginEntries() {
    static const DecoderInfo none{};
    const DecoderInfo* descriptors = Descriptors();
    return descriptors != nullptr ? descriptors[0] : none;
}

TaskMemoryCheck::TaskMemoryCheck() : m_blocks(LiveTaskMemoryBlocks()) {}

void TaskMemoryCheck::ExpectNothingLeft() const {
    EXPECT_EQ(LiveTaskMemoryBlocks(), m_blocks) << "format blocks left behind";
}
