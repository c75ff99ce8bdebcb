// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/decoder/scripted_decoder_fixture.h"

#include <algorithm>

namespace {

// What the plug-in has business calling, and with which arguments.
void ExpectOnlyTheCallsOfSetUpAndStreaming(const MediaObjectRecord& record) {
    // Only the methods named here are allowed. A further method called by the plug-in fails in the
    // last branch until it gets a branch of its own.
    for (const MediaObjectCall& call : record.calls) {
        SCOPED_TRACE(call.method);
        if (call.method == "SetInputType" || call.method == "SetOutputType") {
            EXPECT_EQ(call.stream, 0u);
            EXPECT_EQ(call.flags, 0u);
        } else if (call.method == "GetInputStatus" || call.method == "ProcessInput") {
            EXPECT_EQ(call.stream, 0u);
        } else if (call.method == "ProcessOutput") {
            EXPECT_EQ(call.flags, 0u);
            EXPECT_EQ(call.bufferCount, 1u);
        } else {
            EXPECT_TRUE(call.method == "Flush" || call.method == "Release") << "a call the plug-in has no business making";
        }
    }
}

}  // namespace

void ScriptedDecoderFixture::SetUp() {
    // A fatal failure here skips the test body, so nothing is called through a null entry point.
    // TearDown still runs, but with no decoders to destroy.
    ASSERT_NE(PluginEntries().pfnCreate, nullptr) << "the plug-in's entry points";
}

void ScriptedDecoderFixture::TearDown() {
    // Must come before the checks below, which count what destroying the decoders gives back.
    // Those a test closed through Destroy are no longer in the list.
    for (DecoderHandle decoder : m_decoders) PluginEntries().pfnDestroy(decoder);
    m_decoders.clear();
    m_taskMemory.ExpectNothingLeft();
    for (const ScriptedClass* scripted : {&m_video, &m_audio}) {
        EXPECT_EQ(scripted->record.created, scripted->record.destroyed) << "decoder object not released";
        EXPECT_EQ(scripted->record.heldInput, nullptr);
        ExpectOnlyTheCallsOfSetUpAndStreaming(scripted->record);
    }
}

DecoderHandle ScriptedDecoderFixture::Create(const StreamInfo& stream, const ExtraInfo* extra) {
    const DecoderHandle decoder = PluginEntries().pfnCreate(&stream, extra);
    // A refused stream gives null, which is handed to the test but not kept for TearDown.
    if (decoder != nullptr) m_decoders.push_back(decoder);
    return decoder;
}

void ScriptedDecoderFixture::Destroy(DecoderHandle decoder) {
    PluginEntries().pfnDestroy(decoder);
    // Without this TearDown would destroy the same handle a second time.
    std::erase(m_decoders, decoder);
}

std::size_t ScriptedDecoderFixture::CallCount(const ScriptedClass& scripted, const std::string& method) {
    return static_cast<std::size_t>(
        std::count_if(scripted.record.calls.begin(), scripted.record.calls.end(),
                      [&](const MediaObjectCall& call) { return call.method == method; }));
}

void ExpectVideoRecordOfSize(const VideoOutputInfo& video, std::int32_t width, std::int32_t height) {
    // The sign stays in the reported width but not in the strides: a width of -5 expects strideY 5
    // and chroma strides (5 + 1) / 2 = 3.
    const std::int32_t magnitude = width < 0 ? -width : width;
    EXPECT_EQ(video.kind, 2);
    EXPECT_EQ(video.videoCodeA, 1);
    EXPECT_EQ(video.videoCodeB, 2);
    EXPECT_EQ(video.width, width);
    EXPECT_EQ(video.height, height);
    EXPECT_EQ(video.strideY, magnitude);
    EXPECT_EQ(video.strideU, (magnitude + 1) / 2);
    EXPECT_EQ(video.strideV, (magnitude + 1) / 2);
}

std::vector<BYTE> PatternBytes(std::size_t size, std::uint32_t seed) {
    std::vector<BYTE> bytes(size);
    // Multiplying by an odd constant modulo 2^32 maps different seeds to different starting
    // states, so seeds 1 and 2 give different sequences.
    std::uint32_t state = seed * 2654435761u + 1;
    for (BYTE& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte because the low bits of such a generator repeat quickly; the lowest
        // one merely alternates.
        byte = static_cast<BYTE>(state >> 24);
    }
    return bytes;
}
