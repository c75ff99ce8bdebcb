// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qelwmsdk/host_records.h"
#include "tests/support/descriptor_array_expectations.h"
#include "tests/support/stdcall_probe.h"

namespace {

// Loads the plugin as a shared library and checks the descriptor array its export returns: the
// bytes, the address, the rebuilding on each call, and how the functions in the records behave
// when called. The library is loaded once for the suite, and the tests share the handle and the
// export through static members. The array belongs to the plugin, so what one test writes to it
// stays there until the next call of the export.
class DecoderInfoArrayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // RTLD_NOW resolves the functions at load, so a missing symbol fails here with its dlerror
        // text and not in a later call.
        s_library = dlopen(QEL_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(s_library, nullptr) << dlerror();
        s_export = reinterpret_cast<GetDecoderInfoArrayEntry>(dlsym(s_library, QEL_GET_DECODER_INFO_ARRAY_NAME));
        ASSERT_NE(s_export, nullptr);
    }
    static void TearDownTestSuite() { dlclose(s_library); }

    // Returns a copy, since a later call of the export writes to the same storage and a pointer
    // would compare the array with itself.
    static std::vector<std::uint8_t> Bytes(const DecoderInfo* array) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(array);
        return {bytes, bytes + kDecoderInfoCount * sizeof(DecoderInfo)};
    }

    static inline void* s_library = nullptr;
    static inline GetDecoderInfoArrayEntry s_export = nullptr;
};

TEST_F(DecoderInfoArrayTest, EveryRecordHoldsTheExpectedBytes) {
    const std::vector<std::uint8_t> bytes = Bytes(s_export());
    ASSERT_EQ(bytes.size(), kDescriptorArrayBytes);
    ExpectDescriptorArrayBytes(bytes.data());
}

TEST_F(DecoderInfoArrayTest, RepeatedCallsReturnTheSameArrayWithTheSameBytes) {
    const DecoderInfo* first = s_export();
    const std::vector<std::uint8_t> before = Bytes(first);
    const DecoderInfo* second = s_export();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Bytes(second), before);
}

TEST_F(DecoderInfoArrayTest, ArrayIsRebuiltFromScratchOnEveryCall) {
    auto* array = const_cast<DecoderInfo*>(s_export());
    const std::vector<std::uint8_t> good = Bytes(array);
    // Overwrites every byte, function pointers included, so a field the export did not write again
    // would still hold 0xA5.
    std::memset(array, 0xA5, kDecoderInfoCount * sizeof(DecoderInfo));
    EXPECT_EQ(Bytes(s_export()), good);
}

TEST_F(DecoderInfoArrayTest, IdleEntryRemovesItsTwentyBytesOfArguments) {
    const DecoderInfo* info = s_export();
    // Five 32-bit arguments make 5 * 4 = 20 bytes, which the called function itself must pop.
    EXPECT_EQ(BytesRemovedByCall(info[0].pfnIdle1), 20u);
    EXPECT_EQ(BytesRemovedByCall(info[21].pfnIdle2), 20u);
    // Through a typed pointer in a long loop: a wrong pop would wreck the stack.
    for (int i = 0; i < 1000000; ++i) info[i % 22].pfnIdle1(1, 2, 3, 4, static_cast<std::uint32_t>(i));
}

TEST_F(DecoderInfoArrayTest, NullHandlesAndRecordsAreAnsweredWithoutEffect) {
    const DecoderInfo& info = s_export()[9];
    EXPECT_EQ(info.pfnCreate(nullptr, nullptr), nullptr);
    // The packet is filled in, so the null handle is the only reason for Feed to answer 0.
    PacketInfo packet{};
    std::uint8_t payload[4] = {1, 2, 3, 4};
    packet.buffer = payload;
    packet.length = 4;
    EXPECT_EQ(info.pfnFeed(nullptr, &packet), 0);
    EXPECT_EQ(info.pfnFetch(nullptr), nullptr);
    // Flush and Destroy give no result to check; returning without a crash is the test.
    info.pfnFlush(nullptr);
    info.pfnDestroy(nullptr);
}

}  // namespace
