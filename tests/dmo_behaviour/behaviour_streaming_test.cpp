// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Streaming through the decoder objects as the platform's own objects do it
// and DirectShow's DMO Wrapper filter relies on: the output flags, times and
// lengths, Flush, output discarded without a buffer, and Discontinuity
// draining every held picture and the audio decoders' last block.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/dmo_behaviour/behaviour_support.h"
#include "tests/support/missing_media.h"

namespace {

constexpr REFERENCE_TIME kLength = 400'000;
constexpr DWORD kAllTimeFlags =
    DMO_OUTPUT_DATA_BUFFERF_SYNCPOINT | DMO_OUTPUT_DATA_BUFFERF_TIME | DMO_OUTPUT_DATA_BUFFERF_TIMELENGTH;

class Streaming : public ::testing::TestWithParam<ClassStream> {
protected:
    void SetUp() override {
        std::string why;
        m_stream = StreamFor(GetParam().id, why);
        if (m_stream == nullptr) QEL_MEDIA_MISSING() << why;
        m_object = std::make_unique<DecoderObject>(m_stream->classId);
        ASSERT_EQ(m_object->Created(), S_OK);
        ASSERT_TRUE(SetTypes(Media(), *m_stream));
    }
    IMediaObject* Media() const { return m_object->Get(); }

    // Feeds packets with flags 0 and the given times until output waits: the
    // packets fed.
    std::size_t FeedUntilOutputWaits(REFERENCE_TIME length = 0) {
        std::size_t fed = 0;
        DWORD status = DMO_INPUT_STATUSF_ACCEPT_DATA;
        while (fed < m_stream->packets.size() && status == DMO_INPUT_STATUSF_ACCEPT_DATA) {
            EXPECT_EQ(Feed(Media(), m_stream->packets[fed], 0, static_cast<REFERENCE_TIME>(fed) * kLength, length),
                      S_OK);
            ++fed;
            EXPECT_EQ(Media()->GetInputStatus(0, &status), S_OK);
        }
        return fed;
    }

    BehaviourStream* m_stream = nullptr;
    std::unique_ptr<DecoderObject> m_object;
};

// With input flags 0, a time of 0 and a length: the first output is a sync
// point with that time and length (PCM: its own samples' length). A decoder
// that holds its first output back until later packets stamps it with one
// of their times.
TEST_P(Streaming, FirstOutputCarriesTimeAndLength) {
    const std::size_t fed = FeedUntilOutputWaits(kLength);
    ObjectOutput output;
    ASSERT_EQ(FetchOne(Media(), OutputSize(Media()), output), S_OK) << "no output after " << fed << " packets";
    EXPECT_EQ(output.status & ~DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE, kAllTimeFlags);
    if (fed == 1) {
        EXPECT_EQ(output.timestamp, 0);
    } else {
        EXPECT_EQ(output.timestamp % kLength, 0) << "not a time given";
        EXPECT_LT(output.timestamp / kLength, static_cast<REFERENCE_TIME>(fed)) << "not a time given";
    }
    if (m_stream->audio) {
        const REFERENCE_TIME samples = static_cast<REFERENCE_TIME>(output.bytes.size()) / (2 * m_stream->channels);
        EXPECT_EQ(output.timeLength, samples * 10'000'000 / m_stream->sampleRate);
    } else {
        EXPECT_EQ(output.timeLength, kLength);
        EXPECT_EQ(output.bytes, m_stream->drained.front());
    }
    while ((output.status & DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE) != 0) FetchOne(Media(), OutputSize(Media()), output);
    DWORD status = 0;
    EXPECT_EQ(Media()->GetInputStatus(0, &status), S_OK);
    EXPECT_EQ(status, DMO_INPUT_STATUSF_ACCEPT_DATA) << "input refused once the output is taken";
}

TEST_P(Streaming, FlushDropsWhatIsHeld) {
    FeedUntilOutputWaits();
    EXPECT_EQ(Media()->Flush(), S_OK);
    EXPECT_EQ(Media()->Flush(), S_OK);
    ObjectOutput output;
    EXPECT_EQ(FetchOne(Media(), OutputSize(Media()), output), S_FALSE);
    EXPECT_EQ(output.status, 0u);
    EXPECT_TRUE(output.bytes.empty()) << "buffer length changed";
    // Nothing held comes out at a discontinuity either.
    EXPECT_EQ(Media()->Discontinuity(0), S_OK);
    EXPECT_EQ(FetchOne(Media(), OutputSize(Media()), output), S_FALSE);
}

// Without a buffer the output is refused, or dropped when the caller asks;
// the rest comes out as it would have.
TEST_P(Streaming, OutputWithoutBufferIsDroppedWhenAsked) {
    const std::size_t fed = FeedUntilOutputWaits();
    DMO_OUTPUT_DATA_BUFFER descriptor{nullptr, 0, 0, 0};
    DWORD status = 0;
    EXPECT_EQ(Media()->ProcessOutput(0, 1, &descriptor, &status), E_POINTER);
    EXPECT_EQ(Media()->ProcessOutput(DMO_PROCESS_OUTPUT_DISCARD_WHEN_NO_BUFFER, 1, &descriptor, &status), S_OK);
    const std::vector<ObjectOutput> rest = DecodeLikeTheWrapper(Media(), *m_stream, fed);
    const std::vector<std::vector<BYTE>> expected(m_stream->drained.begin() + 1, m_stream->drained.end());
    if (m_stream->audio) {
        EXPECT_TRUE(Joined(rest) == Joined(expected)) << "not the blocks after the first";
        return;
    }
    ASSERT_EQ(rest.size(), expected.size());
    for (std::size_t i = 0; i < rest.size(); ++i) EXPECT_TRUE(rest[i].bytes == expected[i]) << "picture " << i + 1;
}

// DirectShow's DMO Wrapper filter ends a stream with Discontinuity and takes
// what follows: every picture and block a drained direct decode gives, and
// decoding goes on after it as from a fresh start.
TEST_P(Streaming, DiscontinuityDrainsEverything) {
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<ObjectOutput> outputs = DecodeLikeTheWrapper(Media(), *m_stream);
        if (m_stream->audio) {
            const std::vector<BYTE> pcm = Joined(outputs), expected = Joined(m_stream->drained);
            EXPECT_TRUE(pcm == expected) << "pass " << pass << ": " << pcm.size() << " bytes against "
                                         << expected.size();
            continue;
        }
        ASSERT_EQ(outputs.size(), m_stream->drained.size()) << "pass " << pass;
        for (std::size_t i = 0; i < outputs.size(); ++i)
            EXPECT_TRUE(outputs[i].bytes == m_stream->drained[i]) << "pass " << pass << ", picture " << i;
    }
}

std::string StreamName(const ::testing::TestParamInfo<ClassStream>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, Streaming, ::testing::ValuesIn(AllStreams()), StreamName);

}  // namespace
