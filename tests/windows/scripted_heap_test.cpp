// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Decoders over the scripted decoder object used over and over, with the
// bytes in use in every heap of the process measured (heap_usage.h): what the
// plug-in, the C runtime or the platform's own objects keep would show.
#include <gtest/gtest.h>

#include "tests/decoder/scripted_decoder_fixture.h"
#include "tests/windows/heap_usage.h"

namespace {

using ScriptedHeapTest = ScriptedDecoderFixture;

TEST_F(ScriptedHeapTest, DecodersUsedOverAndOverLeaveEveryHeapAsItWas) {
    const std::vector<BYTE> picture = PatternBytes(6 * 4 * 2, 4), block = PatternBytes(4410, 5);
    std::uint8_t packet[64] = {};
    PacketInfo info{};
    info.buffer = packet;
    info.length = sizeof(packet);
    m_video.script.acceptedOutputs = {MEDIASUBTYPE_YUY2};
    auto cycle = [&] {
        int delivered = 0;
        // The records keep their storage: the same calls fill it each cycle.
        for (ScriptedClass* scripted : {&m_video, &m_audio}) scripted->record.calls.clear();
        m_video.script.outputs.push_back({S_OK, picture, true, 0});
        DecoderHandle decoder = Create(VideoStream(MakeFourCC("wmv3"), 6, 4));
        if (decoder != nullptr && Feed(decoder, &info) == 64 && Fetch(decoder) != nullptr) ++delivered;
        if (decoder != nullptr) Destroy(decoder);
        m_audio.script.outputs.push_back({S_OK, block, true, 0});
        decoder = Create(AudioStream(MakeFourCC("wma2"), 44100, 2));
        if (decoder != nullptr && Feed(decoder, &info) == 64 && Fetch(decoder) != nullptr) ++delivered;
        if (decoder != nullptr) {
            Flush(decoder);
            Destroy(decoder);
        }
        return delivered;
    };
    ASSERT_EQ(cycle(), 2);
    const std::int64_t before = BusyHeapBytes();
    int delivered = 0;
    for (int i = 0; i < 50; ++i) delivered += cycle();
    const std::int64_t after = BusyHeapBytes();
    EXPECT_EQ(delivered, 100);
    EXPECT_EQ(after, before) << "bytes in use in the process heaps";
}

}  // namespace
