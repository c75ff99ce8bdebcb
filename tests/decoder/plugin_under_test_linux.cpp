// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The table on Linux: libqelWMSDK.so linked in, its descriptors as a host
// gets them, over the stand-in.
#include "tests/decoder/plugin_under_test.h"

#include <gtest/gtest.h>

#include "platform/linux/standin_diagnostics.h"
#include "src/plugin/decoder_info_array.h"

const DecoderInfo& PluginEntries() { return GetDecoderInfoArray()[0]; }

TaskMemoryCheck::TaskMemoryCheck() : m_blocks(QelTaskMemBlocksInUse()), m_nullFrees(QelTaskMemNullFrees()) {}

void TaskMemoryCheck::ExpectNothingLeft() const {
    EXPECT_EQ(QelTaskMemBlocksInUse(), m_blocks) << "format blocks left behind";
    EXPECT_EQ(QelTaskMemNullFrees(), m_nullFrees) << "a missing format block handed to CoTaskMemFree";
}
