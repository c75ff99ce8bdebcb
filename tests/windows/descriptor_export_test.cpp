// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The export of the real DLL under the Windows loader: found by name and as
// ordinal 1, the 6808 bytes of the descriptor array, and the entry points
// called through pointers of the standard calling convention.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/descriptor_array_expectations.h"
#include "tests/support/stdcall_probe.h"
#include "tests/windows/loaded_plugin.h"

namespace {

// Takes a snapshot of the descriptor array as raw bytes, padding included. The tests look at the
// plugin from three sides: how the export is found, what bytes it yields, and how the entry points
// in those descriptors behave when called. The array stays the plugin's own memory, so a test that
// changes it has to have it rebuilt before others read it.
std::vector<std::uint8_t> Bytes(const DecoderInfo* array) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(array);
    return {bytes, bytes + kDecoderInfoCount * sizeof(DecoderInfo)};
}

TEST(DescriptorExport, IsFoundByNameAndAsOrdinalOne) {
    PluginModule& plugin = LoadedPlugin();
    ASSERT_TRUE(plugin.loaded()) << plugin.error();
    void* byName = plugin.ExportNamed(QEL_GET_DECODER_INFO_ARRAY_NAME);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(plugin.ExportByOrdinal(1), byName);
    EXPECT_EQ(plugin.ExportByOrdinal(2), nullptr) << "the DLL has a single export";
    EXPECT_EQ(plugin.ExportNamed("_GetDecoderInfoArray"), nullptr) << "the name is undecorated";
}

TEST(DescriptorExport, ArrayHoldsTheExpectedBytes) {
    const DecoderInfo* array = Descriptors();
    ASSERT_NE(array, nullptr);
    const std::vector<std::uint8_t> bytes = Bytes(array);
    // The size is settled first because the comparison below gets only a pointer.
    ASSERT_EQ(bytes.size(), kDescriptorArrayBytes);
    ExpectDescriptorArrayBytes(bytes.data());
}

TEST(DescriptorExport, RepeatedCallsRebuildTheSameArrayInPlace) {
    const auto entry = reinterpret_cast<GetDecoderInfoArrayEntry>(LoadedPlugin().ExportByOrdinal(1));
    ASSERT_NE(entry, nullptr);
    auto* first = const_cast<DecoderInfo*>(entry());
    const std::vector<std::uint8_t> good = Bytes(first);
    // Spoils every byte, so the comparison at the end passes only if the next call writes the
    // whole array again. good was copied beforehand and is not touched by this.
    std::memset(first, 0xA5, kDescriptorArrayBytes);
    EXPECT_EQ(entry(), first);
    EXPECT_EQ(Bytes(first), good);
}

TEST(DescriptorExport, IdleEntryRemovesItsTwentyBytesOfArguments) {
    const DecoderInfo* info = Descriptors();
    ASSERT_NE(info, nullptr);
    // The callee pops its own arguments in this convention: five of 4 bytes each make 20.
    EXPECT_EQ(BytesRemovedByCall(info[0].pfnIdle1), 20u);
    EXPECT_EQ(BytesRemovedByCall(info[21].pfnIdle2), 20u);
}

TEST(DescriptorExport, EntryPointsAnswerNullHandlesAndRecordsWithoutEffect) {
    const DecoderInfo* info = Descriptors();
    ASSERT_NE(info, nullptr);
    std::uint8_t payload[4] = {1, 2, 3, 4};
    PacketInfo packet{};
    packet.buffer = payload;
    packet.length = 4;
    // Many rounds through the typed pointers: a wrong pop would wreck the stack.
    for (int round = 0; round < 10000; ++round) {
        // Walks descriptors 0 to 21 in turn; 10000 rounds call each at least 454 times.
        const DecoderInfo& entry = info[round % 22];
        ASSERT_EQ(entry.pfnCreate(nullptr, nullptr), nullptr);
        // The packet is valid, so the 0 is the answer to the null handle.
        ASSERT_EQ(entry.pfnFeed(nullptr, &packet), 0);
        ASSERT_EQ(entry.pfnFetch(nullptr), nullptr);
        entry.pfnFlush(nullptr);
        entry.pfnDestroy(nullptr);
        entry.pfnIdle1(1, 2, 3, 4, static_cast<std::uint32_t>(round));
    }
}

TEST(DescriptorExport, CodesOutsideTheCatalogueAreRefused) {
    const DecoderInfo* info = Descriptors();
    ASSERT_NE(info, nullptr);
    StreamInfo stream{};
    stream.kind = kStreamKindVideo;
    for (const char* code : {"WMV3", "wvc1", "H264"}) {
        // Copies the four characters without the terminator. Only the code changes between the
        // rounds; the kind stays video.
        std::memcpy(&stream.fourcc, code, 4);
        EXPECT_EQ(info[0].pfnCreate(&stream, nullptr), nullptr) << code;
    }
}

}  // namespace
