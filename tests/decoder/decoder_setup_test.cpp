// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/decoder/scripted_decoder_fixture.h"

namespace {

// Opens decoders through the plugin's entry points over scripted decoder objects and checks what
// set-up hands to them: the input type, the output candidates in order, the buffers later offered
// to ProcessOutput, and the calls made before a failure. A test puts its answers into
// m_video.script or m_audio.script before Create, which negotiates on the spot, and then reads the
// matching record for the calls that arrived. Format blocks are compared at fixed byte offsets, so
// a shifted field shows up. Teardown then checks that objects and format blocks were given back.
const std::uint8_t kPrivate[10] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9};

// The size is passed on without being checked against the array, so a size above ten would
// describe bytes past its end. The data pointer is set even for Extra(0), which makes that an
// empty block and not a missing one.
ExtraInfo Extra(std::int32_t size) {
    ExtraInfo extra{};
    extra.data = kPrivate;
    extra.size = size;
    return extra;
}

using DecoderSetupTest = ScriptedDecoderFixture;

TEST_F(DecoderSetupTest, VideoInputTypeCarriesTheStreamAndItsPrivateBytes) {
    for (const std::int32_t height : {240, -240}) {  // bottom-up and top-down
        SCOPED_TRACE("height " + std::to_string(height));
        // The lower-case code must come out in two forms: the subtype is built from WMV3 in upper
        // case, while biCompression at offset 64 keeps wmv3 as the stream gave it.
        const StreamInfo stream = VideoStream(MakeFourCC("wmv3"), 320, height);
        const ExtraInfo extra = Extra(10);
        ASSERT_NE(Create(stream, &extra), nullptr);
        const MediaObjectCall* call = m_video.record.Last("SetInputType");
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->type.majortype, MEDIATYPE_Video);
        EXPECT_EQ(call->type.subtype, MakeBaseSubtype(MakeFourCC("WMV3")));
        EXPECT_EQ(call->type.bFixedSizeSamples, 0);
        EXPECT_EQ(call->type.bTemporalCompression, 1);
        EXPECT_EQ(call->type.lSampleSize, 0u);
        EXPECT_EQ(call->type.formattype, FORMAT_VideoInfo);
        EXPECT_EQ(call->type.pUnk, nullptr);
        EXPECT_EQ(call->type.cbFormat, 98u);
        const std::vector<BYTE>& f = call->format;
        ASSERT_EQ(f.size(), 98u);
        // A height of -240 is stored as its 32-bit two's complement, 0xFFFFFF10, and Le32 reads it
        // back unsigned, so the expected value is converted the same way.
        const std::uint32_t h = static_cast<std::uint32_t>(height);
        // Pairs of byte offset and 32-bit value. The gaps at 40, 60 and 62 hold one 64-bit and two
        // 16-bit fields, which are read separately below. biSizeImage at 68 stays 0 for the
        // compressed input.
        const std::uint32_t expected32[][2] = {
            {0, 0}, {4, 0}, {8, 320}, {12, h},  // rcSource
            {16, 0}, {20, 0}, {24, 320}, {28, h},  // rcTarget
            {32, 800000}, {36, 0},  // bit rate, bit error rate
            {48, 50}, {52, 320}, {56, h},  // biSize = 40 + 10, biWidth, biHeight
            {64, MakeFourCC("wmv3")}, {68, 0}, {72, 11}, {76, 22}, {80, 0}, {84, 0},
        };
        for (const auto& [offset, value] : expected32) EXPECT_EQ(Le32(f, offset), value) << "offset " << offset;
        EXPECT_EQ(Le64(f, 40), 400000) << "AvgTimePerFrame at 25 pictures per second";
        EXPECT_EQ(Le16(f, 60), 1) << "biPlanes";
        EXPECT_EQ(Le16(f, 62), 24) << "biBitCount";
        EXPECT_EQ(std::memcmp(f.data() + 88, kPrivate, 10), 0);
    }
}

TEST_F(DecoderSetupTest, AudioTypesCarryTheStreamAndItsPrivateBytes) {
    const StreamInfo stream = AudioStream(MakeFourCC("wma2"), 44100, 2);
    const ExtraInfo extra = Extra(10);
    ASSERT_NE(Create(stream, &extra), nullptr);
    const MediaObjectCall* input = m_audio.record.Last("SetInputType");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->type.majortype, MEDIATYPE_Audio);
    EXPECT_EQ(input->type.subtype, MakeBaseSubtype(0x0161));
    EXPECT_EQ(input->type.bTemporalCompression, 1);
    EXPECT_EQ(input->type.formattype, FORMAT_WaveFormatEx);
    EXPECT_EQ(input->type.cbFormat, 28u);
    // WAVEFORMATEX in little-endian order: 0xAC44 is 44,100 Hz, 0x3E80 is 16,000 bytes per second
    // and 0x08B5 a block alignment of 2,229. cbSize 10 then counts the private bytes behind the
    // 18-byte structure, which gives the 28 checked above.
    const std::vector<BYTE> expectedInput = {0x61, 0x01, 2, 0, 0x44, 0xAC, 0, 0, 0x80, 0x3E, 0, 0, 0xB5, 0x08, 16, 0,
                                             10, 0, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9};
    EXPECT_EQ(input->format, expectedInput);

    const MediaObjectCall* output = m_audio.record.Last("SetOutputType");
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->type.majortype, MEDIATYPE_Audio);
    EXPECT_EQ(output->type.subtype, MEDIASUBTYPE_PCM);
    EXPECT_EQ(output->type.bFixedSizeSamples, 0);
    EXPECT_EQ(output->type.bTemporalCompression, 0);
    EXPECT_EQ(output->type.lSampleSize, 0u);
    EXPECT_EQ(output->type.cbFormat, 18u);
    // PCM, 2 channels, 44,100 Hz, 176,400 bytes per second, block 4, 16 bits.
    const std::vector<BYTE> expectedOutput = {1, 0, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 0x02, 0, 4, 0, 16, 0, 0, 0};
    EXPECT_EQ(output->format, expectedOutput);
}

TEST_F(DecoderSetupTest, NullExtraAndEmptyExtraGiveIdenticalTypes) {
    const ExtraInfo empty = Extra(0);
    for (const StreamInfo& stream : {VideoStream(MakeFourCC("WVC1"), 64, 48), AudioStream(MakeFourCC("wma9"), 48000, 6)}) {
        ScriptedClass& scripted = stream.kind == kStreamKindVideo ? m_video : m_audio;
        ASSERT_NE(Create(stream, nullptr), nullptr);
        // Copied by value, because the second Create records its calls in the same object and Last
        // would then find the newer SetInputType. Both decoders stay open until teardown.
        const MediaObjectCall withNull = *scripted.record.Last("SetInputType");
        ASSERT_NE(Create(stream, &empty), nullptr);
        const MediaObjectCall withEmpty = *scripted.record.Last("SetInputType");
        EXPECT_EQ(withNull.format, withEmpty.format);
        EXPECT_EQ(withNull.type.cbFormat, withEmpty.type.cbFormat);
        EXPECT_EQ(withNull.format.size(), stream.kind == kStreamKindVideo ? 88u : 18u);
    }
}

TEST_F(DecoderSetupTest, KindOtherThanVideoTakesTheAudioSetUp) {
    // The kind selects the set-up path while the code selects the decoder object: wmv3 on the
    // audio path still creates the video class, so the call is found in m_video and not in
    // m_audio.
    for (std::int32_t kind : {0, 1, 3, -7}) {
        StreamInfo stream = VideoStream(MakeFourCC("wmv3"), 320, 240);
        stream.kind = kind;
        stream.sampleRate = 8000;
        stream.channels = 1;
        ASSERT_NE(Create(stream), nullptr) << "kind " << kind;
        const MediaObjectCall* input = m_video.record.Last("SetInputType");
        EXPECT_EQ(input->type.majortype, MEDIATYPE_Audio);
        // Data1 of the subtype is the upper-case code in little-endian order, 0x33564D57; the
        // 16-bit format tag keeps its lower half, the letters W and M.
        EXPECT_EQ(Le16(input->format, 0), 0x4D57) << "low half of the WMV3 subtype's Data1";
    }
}

// One negotiation case. The length of offeredSizes also fixes how many candidates must be offered,
// so a case that accepts the second candidate lists two sizes.
struct Negotiation {
    const char* name;
    std::int32_t width, height;
    std::vector<GUID> accepted;
    std::vector<std::uint32_t> offeredSizes;  // lSampleSize of each SetOutputType, in order
    bool opens;
    std::uint32_t capacity;  // bytes offered to ProcessOutput
};

class NegotiationTest : public ScriptedDecoderFixture, public ::testing::WithParamInterface<Negotiation> {};

TEST_P(NegotiationTest, OffersYv12ThenYuy2ThenRgb24WithTheirSizes) {
    const Negotiation& n = GetParam();
    m_video.script.acceptedOutputs = n.accepted;
    const DecoderHandle decoder = Create(VideoStream(MakeFourCC("wmv2"), n.width, n.height));
    ASSERT_EQ(decoder != nullptr, n.opens);
    const GUID subtypes[3] = {MEDIASUBTYPE_YV12, MEDIASUBTYPE_YUY2, MEDIASUBTYPE_RGB24};
    const std::uint16_t bitCounts[3] = {12, 16, 24};
    const std::uint32_t compressions[3] = {0x32315659, 0x32595559, 0};
    std::size_t offered = 0;
    for (const MediaObjectCall& call : m_video.record.calls) {
        if (call.method != "SetOutputType") continue;
        ASSERT_LT(offered, n.offeredSizes.size());
        SCOPED_TRACE("candidate " + std::to_string(offered));
        EXPECT_EQ(call.type.majortype, MEDIATYPE_Video);
        EXPECT_EQ(call.type.subtype, subtypes[offered]);
        EXPECT_EQ(call.type.bFixedSizeSamples, 1);
        EXPECT_EQ(call.type.bTemporalCompression, 0);
        EXPECT_EQ(call.type.lSampleSize, n.offeredSizes[offered]);
        EXPECT_EQ(call.type.formattype, FORMAT_VideoInfo);
        EXPECT_EQ(call.type.cbFormat, 88u);
        ASSERT_EQ(call.format.size(), 88u);
        EXPECT_EQ(Le32(call.format, 8), static_cast<std::uint32_t>(n.width));
        EXPECT_EQ(Le32(call.format, 12), static_cast<std::uint32_t>(n.height));
        EXPECT_EQ(Le32(call.format, 32), 0u) << "no bit rate";
        EXPECT_EQ(Le64(call.format, 40), 0) << "no frame duration";
        EXPECT_EQ(Le32(call.format, 48), 40u);
        EXPECT_EQ(Le16(call.format, 62), bitCounts[offered]);
        EXPECT_EQ(Le32(call.format, 64), compressions[offered]);
        EXPECT_EQ(Le32(call.format, 68), n.offeredSizes[offered]) << "biSizeImage";
        EXPECT_EQ(Le32(call.format, 72), 0u);
        ++offered;
    }
    EXPECT_EQ(offered, n.offeredSizes.size());
    if (!n.opens) return;
    // Nothing is scripted for ProcessOutput, so no picture comes back; the call is made for the
    // buffer size it offers, which can differ from the size in the type.
    Fetch(decoder);
    EXPECT_EQ(m_video.record.Last("ProcessOutput")->bufferMaxLength, n.capacity);
}

const GUID kYv12 = MEDIASUBTYPE_YV12, kYuy2 = MEDIASUBTYPE_YUY2, kRgb24 = MEDIASUBTYPE_RGB24;

// YV12 adds two chroma planes with halves rounded up: 5 x 3 gives 15 + 2 * 3 * 2 = 27. RGB24 rows
// are padded to four bytes: 5 pixels take 16, so three rows take 48. The YUY2 size in the type is
// 33 for 5 x 3, while the buffer holds three rows of 12, or 36. Negative dimensions keep their
// signs in the type, so -6 x 4 gives -32 = 0xFFFFFFE0 for YV12, yet the buffer is sized by
// magnitude: 24 + 2 * 3 * 2 = 36.
INSTANTIATE_TEST_SUITE_P(
    Candidates, NegotiationTest,
    ::testing::Values(Negotiation{"Yv12_320x240", 320, 240, {kYv12}, {115200}, true, 115200},
                      Negotiation{"Yuy2_320x240", 320, 240, {kYuy2}, {115200, 153600}, true, 153600},
                      Negotiation{"Rgb24_320x240", 320, 240, {kRgb24}, {115200, 153600, 230400}, true, 230400},
                      Negotiation{"Rgb24_5x3", 5, 3, {kRgb24}, {27, 33, 48}, true, 48},
                      Negotiation{"Rgb24_5x2", 5, 2, {kRgb24}, {16, 22, 32}, true, 32},
                      // Odd widths: YUY2 rows hold whole pixel pairs, 12 bytes for 5 pixels.
                      Negotiation{"Yuy2_5x3", 5, 3, {kYuy2}, {27, 33}, true, 36},
                      Negotiation{"Yuy2_5x1", 5, 1, {kYuy2}, {11, 11}, true, 12},
                      // Both negative: the signed size is 40, the picture read is 48 bytes.
                      Negotiation{"Yuy2_Minus6xMinus4", -6, -4, {kYuy2}, {28, 40}, true, 48},
                      Negotiation{"Yuy2_Minus6x4_NegativeSize", -6, 4, {kYuy2}, {0xFFFFFFE0u, 0xFFFFFFD8u}, false, 0},
                      Negotiation{"Yv12_Minus6x4", -6, 4, {kYv12}, {0xFFFFFFE0u}, true, 36},
                      Negotiation{"NoneAccepted", 16, 16, {MEDIASUBTYPE_PCM}, {384, 512, 768}, false, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DecoderSetupTest, VideoRecordDescribesThePlaneStorage) {
    const DecoderHandle decoder = Create(VideoStream(MakeFourCC("wmv1"), -5, 3));
    ASSERT_NE(decoder, nullptr);
    // Y takes 15 bytes and the two chroma planes 3 * 2 = 6 each, 27 in all; the width of -5 counts
    // by its magnitude.
    m_video.script.outputs.push_back({S_OK, std::vector<BYTE>(27, 0x11), true, 0});
    const OutputInfo* output = Fetch(decoder);
    ASSERT_NE(output, nullptr);
    const VideoOutputInfo& video = output->video;
    ExpectVideoRecordOfSize(video, -5, 3);  // the sign kept, strides of 5 and 3
    // The planes lie in YV12 order, Y then V then U, so V starts at 15 and U six bytes later at
    // 21.
    EXPECT_EQ(video.planeV - video.planeY, 15);
    EXPECT_EQ(video.planeU - video.planeY, 21);
    // For YV12 the decoder object writes straight into the planes the record points to, with no
    // conversion step between.
    EXPECT_EQ(m_video.record.Last("ProcessOutput")->bufferData, video.planeY);
    EXPECT_EQ(m_video.record.Last("ProcessOutput")->bufferMaxLength, 27u);
    EXPECT_EQ(video.reserved18 | video.reserved30 | video.reserved48 | video.reserved4C, 0);
}

TEST_F(DecoderSetupTest, AudioRecordDescribesOneSecondOfZeroedPcm) {
    const DecoderHandle decoder = Create(AudioStream(MakeFourCC("wma2"), 44100, 2));
    ASSERT_NE(decoder, nullptr);
    m_audio.script.outputs.push_back({S_OK, {}, true, 0});  // length 0: nothing delivered
    EXPECT_EQ(Fetch(decoder), nullptr);
    const MediaObjectCall* call = m_audio.record.Last("ProcessOutput");
    EXPECT_EQ(call->bufferMaxLength, 176400u);
    const std::vector<BYTE> pcm(call->bufferData, call->bufferData + 176400);
    EXPECT_EQ(pcm, std::vector<BYTE>(176400, 0));
    m_audio.script.outputs.push_back({S_OK, std::vector<BYTE>(4, 7), true, 0});
    const AudioOutputInfo& audio = Fetch(decoder)->audio;
    EXPECT_EQ(audio.kind, 3);
    EXPECT_EQ(audio.sampleRate, 44100);
    EXPECT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.bitsPerSample, 16);
    EXPECT_EQ(audio.pcm, call->bufferData);
    EXPECT_EQ(audio.pcmCapacity, 176400);
    for (std::int32_t reserved : audio.reserved1C) EXPECT_EQ(reserved, 0);
    EXPECT_EQ(audio.reserved4C, 0);
}

// Every way a set-up can fail, and what it must have called before failing.
struct SetupFailure {
    const char* name;
    StreamInfo stream;
    std::int32_t extraSize;
    MediaObjectScript script;
    // The complete call list, Release included. It is empty when set-up ends before an object
    // exists, as there is nothing to release then.
    std::vector<std::string> calls;
};

// Sets the three answers that set-up depends on and leaves the rest of the script at its defaults.
// An empty accepted list refuses nothing.
MediaObjectScript Script(HRESULT create, HRESULT setInputType, std::vector<GUID> accepted) {
    MediaObjectScript script;
    script.create = create;
    script.setInputType = setInputType;
    script.acceptedOutputs = std::move(accepted);
    return script;
}

class SetupFailureTest : public ScriptedDecoderFixture, public ::testing::WithParamInterface<SetupFailure> {};

TEST_P(SetupFailureTest, ReturnsNullAndLeavesNothingBehind) {
    const SetupFailure& failure = GetParam();
    ScriptedClass& scripted = failure.stream.kind == kStreamKindVideo ? m_video : m_audio;
    scripted.script = failure.script;
    const ExtraInfo extra = Extra(failure.extraSize);
    // A failed Create yields no handle, so nobody can destroy the decoder afterwards: set-up
    // itself has to release the object and the format blocks, which teardown then counts.
    EXPECT_EQ(Create(failure.stream, &extra), nullptr);
    EXPECT_EQ(scripted.record.Methods(), failure.calls);
}

const MediaObjectScript kAcceptAll = Script(S_OK, S_OK, {});
const std::vector<std::string> kAudioCalls = {"SetInputType", "SetOutputType", "Release"};

// A buffer size is computed before its type is offered, so an oversized one ends the call list
// early. 40000 x 40000 in YV12 needs 2,400,000,000 bytes, beyond INT32_MAX. 30000 x 30000 passes
// as YV12 (1.35 billion) and YUY2 (1.8 billion) but not as RGB24 (2.7 billion), so two offers are
// seen. 65536 * 32768 * 2 is exactly 2^32 and would wrap to 0. INT32_MIN has no positive
// counterpart in 32 bits. A negative RGB24 size, by contrast, fails after the third type was
// offered.
INSTANTIATE_TEST_SUITE_P(
    Causes, SetupFailureTest,
    ::testing::Values(
        SetupFailure{"UnknownCode", VideoStream(MakeFourCC("wmv4"), 16, 16), 0, kAcceptAll, {}},
        SetupFailure{"CaseMatters", VideoStream(MakeFourCC("wvc1"), 16, 16), 0, kAcceptAll, {}},
        SetupFailure{"CreateInstanceFails", VideoStream(MakeFourCC("wmv3"), 16, 16), 0, Script(E_OUTOFMEMORY, S_OK, {}), {}},
        SetupFailure{"SetInputTypeFails", VideoStream(MakeFourCC("wmv3"), 16, 16), 0,
                     Script(S_OK, DMO_E_TYPE_NOT_ACCEPTED, {}), {"SetInputType", "Release"}},
        SetupFailure{"AudioSetInputTypeFails", AudioStream(MakeFourCC("wma2"), 44100, 2), 4,
                     Script(S_OK, E_FAIL, {}), {"SetInputType", "Release"}},
        SetupFailure{"EveryCandidateRefused", VideoStream(MakeFourCC("wmv3"), 16, 16), 0,
                     Script(S_OK, S_OK, {MEDIASUBTYPE_PCM}),
                     {"SetInputType", "SetOutputType", "SetOutputType", "SetOutputType", "Release"}},
        SetupFailure{"PcmRefused", AudioStream(MakeFourCC("wma2"), 44100, 2), 0, Script(S_OK, S_OK, {MEDIASUBTYPE_YV12}),
                     kAudioCalls},
        SetupFailure{"NegativeChannelCount", AudioStream(MakeFourCC("wma2"), 44100, -2), 0, kAcceptAll, kAudioCalls},
        SetupFailure{"NegativeRgb24Size", VideoStream(MakeFourCC("wmv3"), 16, -16), 0, Script(S_OK, S_OK, {kRgb24}),
                     {"SetInputType", "SetOutputType", "SetOutputType", "SetOutputType", "Release"}},
        // Outside the host's contract.
        SetupFailure{"NegativePrivateSize", VideoStream(MakeFourCC("wmv3"), 16, 16), -1, kAcceptAll, {}},
        // Sizes whose 32-bit products would wrap.
        SetupFailure{"Yv12SizeTooLarge", VideoStream(MakeFourCC("wmv3"), 40000, 40000), 0, kAcceptAll,
                     {"SetInputType", "Release"}},
        SetupFailure{"WidthWithoutMagnitude", VideoStream(MakeFourCC("wmv3"), INT32_MIN, 1), 0, kAcceptAll,
                     {"SetInputType", "Release"}},
        SetupFailure{"Rgb24SizeBeyond64Bits", VideoStream(MakeFourCC("wmv3"), INT32_MIN, INT32_MIN), 0, kAcceptAll,
                     {"SetInputType", "Release"}},
        SetupFailure{"Yv12SizeWrapsToSmall", VideoStream(MakeFourCC("wmv3"), 65536, 65537), 0, kAcceptAll,
                     {"SetInputType", "Release"}},
        SetupFailure{"Rgb24SizeTooLarge", VideoStream(MakeFourCC("wmv3"), 30000, 30000), 0, Script(S_OK, S_OK, {kRgb24}),
                     {"SetInputType", "SetOutputType", "SetOutputType", "Release"}},
        SetupFailure{"PcmSecondTooLarge", AudioStream(MakeFourCC("wma2"), INT32_MAX, 2), 0, kAcceptAll,
                     {"SetInputType", "Release"}},
        SetupFailure{"PcmSecondWrapsToSmall", AudioStream(MakeFourCC("wma2"), 65536, 32768), 0, kAcceptAll,
                     {"SetInputType", "Release"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DecoderSetupTest, NullStreamInfoOpensNothing) {
    // Called through the entry table because the fixture's Create takes a reference and cannot
    // pass a null stream.
    EXPECT_EQ(PluginEntries().pfnCreate(nullptr, nullptr), nullptr);
    EXPECT_EQ(m_video.record.created + m_audio.record.created, 0);
}

TEST_F(DecoderSetupTest, DestroyReleasesTheObjectOnce) {
    const DecoderHandle wmv = Create(VideoStream(MakeFourCC("WMVP"), 8, 8));
    ASSERT_NE(wmv, nullptr);
    // The fixture's Destroy also drops the handle from its list; otherwise teardown would destroy
    // it a second time.
    Destroy(wmv);
    EXPECT_EQ(m_video.record.created, 1);
    EXPECT_EQ(m_video.record.destroyed, 1);
    EXPECT_EQ(m_video.record.Methods().back(), "Release");
}

}  // namespace
