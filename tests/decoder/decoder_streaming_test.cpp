// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "tests/decoder/scripted_decoder_fixture.h"
#include "tests/support/x87_state.h"

namespace {

// Feeds packets to open decoders and fetches pictures or sound from them, with the scripted
// decoder object supplying the answers. A test opens a decoder and queues results in
// script.outputs, which the fetches consume in order; with an empty queue a fetch yields null.
// Fetched pointers lead into a record that the decoder keeps and reuses, so some tests look at the
// same record again after a later fetch. The audio tests also follow the timestamp history: a
// block slightly later than the end of the previous one is moved back to join it.
PacketInfo Packet(const std::uint8_t* buffer, std::int32_t offset, std::int32_t length, std::int64_t timestamp = 0) {
    PacketInfo packet{};
    packet.buffer = buffer;
    packet.offset = offset;
    packet.length = length;
    packet.timestamp = timestamp;
    return packet;
}

class StreamingTest : public ScriptedDecoderFixture {
protected:
    // The accepted list goes into the script before Create, since negotiation happens inside it;
    // with the default empty list the first candidate, YV12, is taken. A failed open is reported
    // with EXPECT because ASSERT cannot be used in a function that returns a value.
    DecoderHandle OpenVideo(std::int32_t width, std::int32_t height, std::vector<GUID> accepted = {}) {
        m_video.script.acceptedOutputs = std::move(accepted);
        const DecoderHandle decoder = Create(VideoStream(MakeFourCC("wmv3"), width, height));
        EXPECT_NE(decoder, nullptr);
        return decoder;
    }
    DecoderHandle OpenAudio(std::int32_t rate, std::int32_t channels) {
        const DecoderHandle decoder = Create(AudioStream(MakeFourCC("wma2"), rate, channels));
        EXPECT_NE(decoder, nullptr);
        return decoder;
    }

    std::array<std::uint8_t, 128> m_bytes = [] {
        std::array<std::uint8_t, 128> bytes{};
        std::iota(bytes.begin(), bytes.end(), 0);
        return bytes;
    }();
};

TEST_F(StreamingTest, AcceptedPacketIsHandedOverInPlace) {
    const DecoderHandle decoder = OpenVideo(16, 16);
    m_video.script.processInput = E_FAIL;  // not reported: the packet still counts as taken
    // The length is the end position in the buffer, not a byte count: the payload runs from 16 to
    // 116, so 100 bytes are fed and 100 is returned.
    const PacketInfo packet = Packet(m_bytes.data(), 16, 116, 777);
    EXPECT_EQ(Feed(decoder, &packet), 100);
    const MediaObjectCall* call = m_video.record.Last("ProcessInput");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->stream, 0u);
    // The address is the caller's own and nothing is copied, so the packet's bytes must stay valid
    // while the decoder object holds the input buffer.
    EXPECT_EQ(call->bufferData, m_bytes.data() + 16);
    EXPECT_EQ(call->bufferMaxLength, 100u);
    EXPECT_EQ(call->bufferLength, 100u);
    // The sync point, time and time length flags together, 1 + 2 + 4. They are set even though the
    // time length is 0.
    EXPECT_EQ(call->flags, 7u);
    EXPECT_EQ(call->timestamp, 777);
    EXPECT_EQ(call->timeLength, 0);
    EXPECT_EQ(m_video.record.Last("GetInputStatus")->statusWord, 0u) << "status word preset to 0";
}

TEST_F(StreamingTest, AbsentTimestampIsPassedAsGiven) {
    const DecoderHandle decoder = OpenVideo(16, 16);
    const PacketInfo packet = Packet(m_bytes.data(), 0, 8, -1);
    EXPECT_EQ(Feed(decoder, &packet), 8);
    EXPECT_EQ(m_video.record.Last("ProcessInput")->timestamp, -1);
    EXPECT_EQ(m_video.record.Last("ProcessInput")->flags, 7u);
}

struct Refusal {
    const char* name;
    const std::uint8_t* buffer;
    std::int32_t offset, length;
    bool asksInputStatus;
};

class FeedRefusalTest : public StreamingTest, public ::testing::WithParamInterface<Refusal> {};

const std::uint8_t kPayload[64] = {};

TEST_P(FeedRefusalTest, RefusesWithoutHandingAnythingOver) {
    const Refusal& refusal = GetParam();
    const DecoderHandle decoder = OpenVideo(16, 16);
    // A first accepted packet of 20 - 4 = 16 bytes gives the input buffer a known content and the
    // record one ProcessInput call, against which the refusal can be checked.
    const PacketInfo first = Packet(m_bytes.data(), 4, 20);
    ASSERT_EQ(Feed(decoder, &first), 16);
    const std::size_t statusCalls = CallCount(m_video, "GetInputStatus");
    const PacketInfo packet = Packet(refusal.buffer, refusal.offset, refusal.length);
    EXPECT_EQ(Feed(decoder, &packet), 0);
    EXPECT_EQ(CallCount(m_video, "GetInputStatus"), statusCalls + (refusal.asksInputStatus ? 1 : 0));
    EXPECT_EQ(CallCount(m_video, "ProcessInput"), 1u);
    // The input buffer still describes the previous payload.
    ASSERT_NE(m_video.record.heldInput, nullptr);
    BYTE* data = nullptr;
    DWORD length = 0;
    m_video.record.heldInput->GetBufferAndLength(&data, &length);
    EXPECT_EQ(data, m_bytes.data() + 4);
    EXPECT_EQ(length, 16u);
}

// These cases are turned down from the packet alone, before GetInputStatus. The payload lengths
// are 10 - 10 = 0 and 10 - 11 = -1, and the null buffer comes with a valid range so that nothing
// else can be the cause.
INSTANTIATE_TEST_SUITE_P(Packets, FeedRefusalTest,
                         ::testing::Values(Refusal{"EmptyPayload", kPayload, 10, 10, false},
                                           Refusal{"NullBuffer", nullptr, 0, 10, false},
                                           Refusal{"OffsetBeyondLength", kPayload, 11, 10, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StreamingTest, NullPacketAndBusyDecoderObjectAreRefused) {
    const DecoderHandle decoder = OpenVideo(16, 16);
    EXPECT_EQ(Feed(decoder, nullptr), 0);
    EXPECT_EQ(CallCount(m_video, "GetInputStatus"), 0u);
    const PacketInfo packet = Packet(m_bytes.data(), 0, 8);
    m_video.script.inputStatusFlags = 0;
    EXPECT_EQ(Feed(decoder, &packet), 0);
    m_video.script.inputStatusFlags = DMO_INPUT_STATUSF_ACCEPT_DATA;
    m_video.script.inputStatus = E_FAIL;
    EXPECT_EQ(Feed(decoder, &packet), 0);
    // Both real packets were refused after asking the decoder object; the null packet never got
    // that far.
    EXPECT_EQ(CallCount(m_video, "GetInputStatus"), 2u);
    EXPECT_EQ(CallCount(m_video, "ProcessInput"), 0u);
}

TEST_F(StreamingTest, Yv12PictureArrivesInThePlanesWithItsTimestamp) {
    const DecoderHandle decoder = OpenVideo(4, 2);
    const std::vector<BYTE> picture = {1, 2, 3, 4, 5, 6, 7, 8, 20, 21, 30, 31};  // Y, then Cr, then Cb
    m_video.script.outputs.push_back({S_OK, picture, true, 4000});
    const OutputInfo* output = Fetch(decoder);
    ASSERT_NE(output, nullptr);
    const VideoOutputInfo& video = output->video;
    EXPECT_EQ(video.pictureFlag, 1);
    EXPECT_EQ(video.timestamp, 4000);
    EXPECT_EQ(video.timestampCopy, 4000);
    EXPECT_EQ(std::vector<BYTE>(video.planeY, video.planeY + 8), std::vector<BYTE>(picture.begin(), picture.begin() + 8));
    EXPECT_EQ(video.planeV[0], 20);
    EXPECT_EQ(video.planeV[1], 21);
    EXPECT_EQ(video.planeU[0], 30);
    EXPECT_EQ(video.planeU[1], 31);
    const MediaObjectCall* call = m_video.record.Last("ProcessOutput");
    EXPECT_EQ(call->descriptorStatus, 0u);
    EXPECT_EQ(call->statusWord, 0u);
    EXPECT_EQ(call->bufferLength, 0u) << "the output window starts empty";
}

struct NoOutput {
    const char* name;
    ScriptedOutput output;
};

class NoOutputTest : public StreamingTest, public ::testing::WithParamInterface<NoOutput> {};

TEST_P(NoOutputTest, LeavesTheRecordAndTheHistoryAsTheyWere) {
    const DecoderHandle decoder = OpenAudio(44100, 2);
    // 4,410 bytes at 176,400 bytes per second last 25 ms, or 250,000 units of 100 ns. The third
    // block is stamped 250,100, just 100 units after the first one ends, so it joins at 250,000 as
    // long as the result in between left no trace in the history.
    m_audio.script.outputs = {{S_OK, std::vector<BYTE>(4410, 1), true, 0},
                              GetParam().output,
                              {S_OK, std::vector<BYTE>(4410, 1), true, 250100}};
    const OutputInfo* first = Fetch(decoder);
    ASSERT_NE(first, nullptr);
    const AudioOutputInfo before = first->audio;
    EXPECT_EQ(Fetch(decoder), nullptr);
    EXPECT_EQ(std::memcmp(&before, &first->audio, sizeof(before)), 0);
    const OutputInfo* third = Fetch(decoder);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->audio.timestamp, 250000) << "joined to the first block";
}

// Output counts when ProcessOutput returns S_OK and the buffer is not empty. S_FALSE and the value
// 2 are success codes as well, yet their 100 bytes are ignored, which a mere SUCCEEDED test would
// get wrong.
INSTANTIATE_TEST_SUITE_P(
    Results, NoOutputTest,
    ::testing::Values(NoOutput{"NothingReady", {S_FALSE, std::vector<BYTE>(100, 9), true, 5}},
                      NoOutput{"EmptyOutput", {S_OK, {}, true, 5}},
                      NoOutput{"Failure", {E_FAIL, std::vector<BYTE>(100, 9), true, 5}},
                      NoOutput{"OtherSuccess", {2, std::vector<BYTE>(100, 9), true, 5}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StreamingTest, PictureFlagStaysClearUntilAPictureArrives) {
    const DecoderHandle decoder = OpenVideo(2, 2);
    EXPECT_EQ(Fetch(decoder), nullptr);
    m_video.script.outputs.push_back({S_OK, std::vector<BYTE>(6, 1), true, 10});
    m_video.script.outputs.push_back({S_FALSE, {}, true, 20});
    const OutputInfo* output = Fetch(decoder);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->video.pictureFlag, 1);
    EXPECT_EQ(Fetch(decoder), nullptr);
    // The flag describes the last picture and outlives a fetch without one, so callers have to go
    // by the return value to know whether something new arrived.
    EXPECT_EQ(output->video.pictureFlag, 1);
    EXPECT_EQ(output->video.timestamp, 10);
}

TEST_F(StreamingTest, UnstampedOutputHasNoTimestamp) {
    const DecoderHandle decoder = OpenVideo(2, 2);
    m_video.script.outputs.push_back({S_OK, std::vector<BYTE>(6, 1), false, 0});
    const OutputInfo* output = Fetch(decoder);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->video.timestamp, -1);
    EXPECT_EQ(output->video.timestampCopy, -1);
}

TEST_F(StreamingTest, OutputCallRunsUnderTheFixedControlWordAndTheCallersComesBack) {
    const DecoderHandle decoder = OpenVideo(2, 2);
    m_video.script.outputs = {{S_OK, std::vector<BYTE>(6, 1), true, 0}, {E_FAIL, {}, true, 0}};
    // Saved for the end of the test, because the control word belongs to the thread and would
    // carry over into later tests.
    const std::uint16_t saved = x87::ControlWord();
    // 53-bit precision, then 64-bit precision rounding toward zero; all masked.
    const std::uint16_t callerWords[] = {0x027F, 0x027F, 0x0F7F};
    for (int fetch = 0; fetch < 3; ++fetch) {  // a picture, a failure, nothing ready
        SCOPED_TRACE("fetch " + std::to_string(fetch));
        const std::uint16_t callers = callerWords[fetch];
        x87::LoadControlWord(callers);
        x87::RaiseInvalidOperation();
        ASSERT_NE(x87::ExceptionFlags(), 0);
        Fetch(decoder);
        const MediaObjectCall* call = m_video.record.Last("ProcessOutput");
        EXPECT_EQ(call->controlWord & ~x87::kReservedSetBit, 0x133F);
        EXPECT_EQ(call->exceptionFlags, 0) << "the caller's flags are cleared on entry";
        EXPECT_EQ(x87::ControlWord(), callers);
        EXPECT_EQ(x87::ExceptionFlags(), 0) << "flags raised by the decoder object are cleared";
    }
    x87::LoadControlWord(saved);
}

TEST_F(StreamingTest, Yuy2PictureIsConvertedFromRowsOfWholePairs) {
    // 5 x 3: rows of 12 bytes, the last pair holding column 4 and an unused luma.
    const DecoderHandle decoder = OpenVideo(5, 3, {MEDIASUBTYPE_YUY2});
    // A byte holds row * 16 plus its position in the row, so its value tells where it came from:
    // 37 is row 2, byte 5.
    std::vector<BYTE> packed(36);
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t byte = 0; byte < 12; ++byte) packed[row * 12 + byte] = static_cast<BYTE>(row * 16 + byte);
    m_video.script.outputs.push_back({S_OK, packed, true, 9});
    const OutputInfo* output = Fetch(decoder);
    ASSERT_NE(output, nullptr);
    const VideoOutputInfo& v = output->video;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(v.planeY[row * 5 + column], row * 16 + 2 * column) << row << "," << column;
    // Chroma is taken from the even rows and not averaged: the second chroma row comes from row 2,
    // so planeU[4] is 2 * 16 + 5 = 37, and the chroma of row 1 is dropped. Three rows give two
    // chroma rows, rounded up.
    for (int row = 0; row < 2; ++row) {
        for (int pair = 0; pair < 3; ++pair) {
            EXPECT_EQ(v.planeU[row * 3 + pair], 2 * row * 16 + 4 * pair + 1);
            EXPECT_EQ(v.planeV[row * 3 + pair], 2 * row * 16 + 4 * pair + 3);
        }
    }
}

TEST_F(StreamingTest, Rgb24PictureIsConvertedWithTheNegotiatedHeader) {
    // 4 x 2, bottom-up rows of 12 bytes (blue, green, red): red, green, blue
    // and white above four black pixels, whose values are known.
    const DecoderHandle decoder = OpenVideo(4, 2, {MEDIASUBTYPE_RGB24});
    // The bottom row comes first in a bottom-up picture, so these 12 zeros are the black row that
    // must end up last in planeY.
    std::vector<BYTE> bgr(12, 0);
    for (const BYTE byte : {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}) bgr.push_back(byte);
    m_video.script.outputs.push_back({S_OK, bgr, true, 9});
    const OutputInfo* output = Fetch(decoder);
    ASSERT_NE(output, nullptr);
    const VideoOutputInfo& video = output->video;
    EXPECT_EQ(std::vector<BYTE>(video.planeY, video.planeY + 8), (std::vector<BYTE>{81, 144, 40, 235, 16, 16, 16, 16}));
    // Cb (90 + 53 + 2 * 128) / 4 and (239 + 128 + 2 * 128) / 4; Cr likewise.
    EXPECT_EQ(std::vector<BYTE>(video.planeU, video.planeU + 2), (std::vector<BYTE>{99, 155}));
    // The averages over 2 x 2 pixels are truncated: the Cb sums above are 399 and 623, giving
    // 99.75 and 155.75, stored as 99 and 155. The 2 * 128 comes from the two black pixels below.
    EXPECT_EQ(std::vector<BYTE>(video.planeV, video.planeV + 2), (std::vector<BYTE>{132, 123}));
    EXPECT_EQ(m_video.record.Last("ProcessOutput")->bufferMaxLength, 24u);
}

TEST_F(StreamingTest, AudioBlocksGetTheirDurationAndLength) {
    const DecoderHandle decoder = OpenAudio(48000, 2);
    const std::vector<BYTE> block = PatternBytes(4096, 3);
    m_audio.script.outputs.push_back({S_OK, block, true, 1000});
    const OutputInfo* output = Fetch(decoder);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->audio.pcmLength, 4096);
    EXPECT_EQ(std::vector<BYTE>(output->audio.pcm, output->audio.pcm + 4096), block);
    // 4,096 bytes / 192,000 bytes per second = 21.3333 ms, cut to 213,333 units of 100 ns.
    EXPECT_EQ(output->audio.duration, 213333);
    EXPECT_EQ(output->audio.timestamp, 1000) << "the first block keeps its own time";
    EXPECT_EQ(output->audio.timestampCopy, 1000);
}

TEST_F(StreamingTest, JoiningBuildsOnJoinedTimestampsUntilTheLagPassesATenth) {
    const DecoderHandle decoder = OpenAudio(44100, 2);
    m_audio.script.disturbFloatingPoint = false;
    // Blocks of 250,000 units stamped 100 units later each time: the first
    // 10,000 after the first are pulled back; the next keeps its own time.
    for (std::int64_t block = 0; block <= 10002; ++block)
        m_audio.script.outputs.push_back({S_OK, std::vector<BYTE>(4410, 0), true, block * 250100});
    // Since a block joins the already moved end of the one before, the lag grows by 100 per block.
    // At block 10,000 it is exactly 1,000,000 units, a tenth of a second, and the block still
    // joins: the limit is inclusive.
    for (std::int64_t block = 0; block <= 10000; ++block) {
        const OutputInfo* output = Fetch(decoder);
        ASSERT_NE(output, nullptr);
        ASSERT_EQ(output->audio.timestamp, block * 250000) << "block " << block;
        ASSERT_EQ(output->audio.timestampCopy, block * 250000);
    }
    EXPECT_EQ(Fetch(decoder)->audio.timestamp, std::int64_t{10001} * 250100) << "1,000,100 late";
    // Counted from the block that kept its own time, the lag is back to 100 units, so joining
    // resumes.
    EXPECT_EQ(Fetch(decoder)->audio.timestamp, std::int64_t{10001} * 250100 + 250000) << "the chain goes on from it";
}

TEST_F(StreamingTest, FlushForgetsTheHistoryAndReachesTheDecoderObject) {
    const DecoderHandle decoder = OpenAudio(44100, 2);
    m_audio.script.flush = E_FAIL;  // ignored
    m_audio.script.outputs = {{S_OK, std::vector<BYTE>(4410, 0), true, 0}, {S_OK, std::vector<BYTE>(4410, 0), true, 250100}};
    ASSERT_NE(Fetch(decoder), nullptr);
    const PacketInfo packet = Packet(m_bytes.data(), 0, 8);
    ASSERT_EQ(Feed(decoder, &packet), 8);
    Flush(decoder);
    const std::vector<std::string> methods = m_audio.record.Methods();
    EXPECT_EQ(methods.back(), "Flush");
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "Flush"), 1);
    // This block is stamped 250,100, and without the flush it would have been moved to 250,000,
    // where the first one ended.
    const OutputInfo* output = Fetch(decoder);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->audio.timestamp, 250100) << "nothing to join to after a flush";
}

}  // namespace
