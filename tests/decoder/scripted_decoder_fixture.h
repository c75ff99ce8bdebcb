// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Decoders opened through the plug-in's entry points (plugin_under_test.h)
// over scripted decoder objects registered under the WMV and WMA class ids.
// After every test: the decoders destroyed, COM task memory as it was, every
// decoder object released holding no input, and no call made of them but
// those of set-up and streaming, each with the arguments the plug-in passes.
// The same cases run on Linux and under Wine.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/decoder_class_ids.h"
#include "platform/com/media_types.h"
#include "tests/decoder/plugin_under_test.h"
#include "tests/support/scripted_media_object.h"
#include "tests/support/stream_info.h"

class ScriptedDecoderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a decoder; it is destroyed after the test.
    DecoderHandle Create(const StreamInfo& stream, const ExtraInfo* extra = nullptr);
    void Destroy(DecoderHandle decoder);
    static std::int32_t Feed(DecoderHandle decoder, const PacketInfo* packet) {
        return PluginEntries().pfnFeed(decoder, packet);
    }
    static const OutputInfo* Fetch(DecoderHandle decoder) { return PluginEntries().pfnFetch(decoder); }
    static void Flush(DecoderHandle decoder) { PluginEntries().pfnFlush(decoder); }

    static std::size_t CallCount(const ScriptedClass& scripted, const std::string& method);

    ScriptedClass m_video{CLSID_WmvDecoderObject};
    ScriptedClass m_audio{CLSID_WmaDecoderObject};

private:
    TaskMemoryCheck m_taskMemory;  // after the classes: what their registration takes stays out
    std::vector<DecoderHandle> m_decoders;
};

// Little-endian reads at byte offsets, independent of the structures.
inline std::uint32_t Le32(const std::vector<BYTE>& bytes, std::size_t offset) {
    return bytes.at(offset) | bytes.at(offset + 1) << 8 | bytes.at(offset + 2) << 16 |
           static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24;
}
inline std::uint16_t Le16(const std::vector<BYTE>& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}
inline std::int64_t Le64(const std::vector<BYTE>& bytes, std::size_t offset) {
    return static_cast<std::int64_t>(Le32(bytes, offset) | static_cast<std::uint64_t>(Le32(bytes, offset + 4)) << 32);
}

// The fields of a picture record that its size alone decides: kind, codes,
// the size as set up (signs kept) and strides from the width's magnitude.
void ExpectVideoRecordOfSize(const VideoOutputInfo& video, std::int32_t width, std::int32_t height);

// A picture or PCM block of distinct, reproducible bytes.
std::vector<BYTE> PatternBytes(std::size_t size, std::uint32_t seed);
