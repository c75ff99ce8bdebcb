// Audio set-up and streaming, flushing and repeated use on the real DLL with
// the real COM runtime, against the scripted decoder object.
#include <cstring>

#include "tests/windows/heap_usage.h"
#include "tests/windows/scripted_decoder_fixture.h"

namespace {

// Copies pcmLength bytes, not the whole capacity, so comparing the result with a delivered block
// checks the length as well as the contents.
std::vector<std::uint8_t> Pcm(const AudioOutputInfo& audio) {
    return {audio.pcm, audio.pcm + audio.pcmLength};
}

TEST_F(ScriptedDecoderTest, AudioSetUpAsksForPcmAndCarriesTheCodecPrivateBytes) {
    const std::uint8_t codecPrivate[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ExtraInfo extra{};
    extra.data = codecPrivate;
    extra.size = sizeof(codecPrivate);
    ASSERT_NE(Open(AudioStream(44100, 2), &extra), nullptr);

    const DMO_MEDIA_TYPE& input = record().inputType.type;
    EXPECT_TRUE(input.majortype == MEDIATYPE_Audio && input.formattype == FORMAT_WaveFormatEx);
    EXPECT_TRUE(input.subtype == MakeBaseSubtype(0x000A));
    // 18 bytes of WAVEFORMATEX plus the 10 codec private bytes. The same 10 is expected in cbSize,
    // and the private bytes are compared from offset 18.
    EXPECT_EQ(input.cbFormat, 28u);
    WAVEFORMATEX wave;
    std::memcpy(&wave, record().inputType.format, sizeof(wave));
    EXPECT_EQ(wave.wFormatTag, 0x000A);
    EXPECT_EQ(wave.nChannels, 2);
    EXPECT_EQ(wave.nSamplesPerSec, 44100u);
    EXPECT_EQ(wave.nAvgBytesPerSec, 16000u);
    EXPECT_EQ(wave.nBlockAlign, 2229);
    EXPECT_EQ(wave.cbSize, 10);
    EXPECT_EQ(std::memcmp(record().inputType.format + 18, codecPrivate, sizeof(codecPrivate)), 0);

    ASSERT_EQ(record().outputTypeAttempts, 1);
    const DMO_MEDIA_TYPE& output = record().outputType.type;
    EXPECT_TRUE(output.subtype == MEDIASUBTYPE_PCM && output.formattype == FORMAT_WaveFormatEx);
    EXPECT_EQ(output.cbFormat, 18u);
    std::memcpy(&wave, record().outputType.format, sizeof(wave));
    EXPECT_EQ(wave.wFormatTag, WAVE_FORMAT_PCM);
    // 44100 samples a second times a block of 4 bytes (2 channels of 16 bits).
    EXPECT_EQ(wave.nAvgBytesPerSec, 176400u);
    EXPECT_EQ(wave.nBlockAlign, 4);
    EXPECT_EQ(wave.wBitsPerSample, 16);
}

TEST_F(ScriptedDecoderTest, AudioBlocksAreTimedJoinedAndForgottenOnFlush) {
    // At 176400 bytes a second, 4410 bytes last 0.025 s, which is 250000 units of 100 ns.
    const std::vector<std::uint8_t> first = PatternBytes(4410, 1), second = PatternBytes(4410, 2),
                                    third = PatternBytes(4410, 3);
    Deliver(first, 0);
    Deliver(second, 250100);  // within 0.1 s of the first block's end: joined
    Deliver(third, 500100);  // after a flush: keeps its own time
    ASSERT_NE(Open(AudioStream(44100, 2)), nullptr);

    const OutputInfo* output = Fetch();
    ASSERT_NE(output, nullptr);
    const AudioOutputInfo& audio = output->audio;
    EXPECT_EQ(audio.kind, 3);
    EXPECT_EQ(audio.sampleRate, 44100);
    EXPECT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.bitsPerSample, 16);
    EXPECT_EQ(audio.pcmCapacity, 176400);
    EXPECT_EQ(record().outputData, audio.pcm) << "PCM goes straight into the record's storage";
    EXPECT_EQ(record().outputMaxLength, 176400u);
    EXPECT_EQ(Pcm(audio), first);
    EXPECT_EQ(audio.duration, 250000);
    EXPECT_EQ(audio.timestamp, 0);

    // The decoder hands out the same record for each block, so the reference audio now shows the
    // second block's values.
    ASSERT_EQ(Fetch(), output);
    EXPECT_EQ(Pcm(audio), second);
    // The first block ends at 0 + 250000. The second was stamped 250100, only 10 microseconds
    // later, so it is reported at that end and not at its own stamp.
    EXPECT_EQ(audio.timestamp, 250000);
    EXPECT_EQ(audio.timestampCopy, 250000);

    Flush();
    EXPECT_EQ(record().flushes, 1);
    ASSERT_EQ(Fetch(), output);
    EXPECT_EQ(Pcm(audio), third);
    // The second block ended at 500000, so without the flush this one would be joined there too.
    // Its own 500100 shows that the flush dropped the remembered end.
    EXPECT_EQ(audio.timestamp, 500100);
    EXPECT_EQ(audio.timestampCopy, 500100);
}

TEST_F(ScriptedDecoderTest, DecodersUsedOverAndOverLeaveEveryHeapAsItWas) {
    const std::vector<std::uint8_t> picture = PatternBytes(6 * 4 * 2, 4), block = PatternBytes(4410, 5);
    std::uint8_t packet[64] = {};
    PacketInfo info{};
    info.buffer = packet;
    info.length = sizeof(packet);
    // Both decoders share this list. Leaving out YV12 makes the video decoder take the packed
    // path, with a buffer and a conversion of its own.
    Accept({MEDIASUBTYPE_YUY2, MEDIASUBTYPE_PCM});
    Deliver(picture, 0);
    Deliver(block, 0);
    // NextOutput picks output 0 for video and 1 for audio; without it the two scripted outputs
    // would be used up after the first cycle. A step that fails leaves the count short.
    auto cycle = [&] {
        int delivered = 0;
        NextOutput(0);
        if (Open(VideoStream(6, 4)) != nullptr && Feed(info) == 64 && Fetch() != nullptr) ++delivered;
        Destroy();
        NextOutput(1);
        if (Open(AudioStream(44100, 2)) != nullptr && Feed(info) == 64 && Fetch() != nullptr) ++delivered;
        Flush();
        Destroy();
        return delivered;
    };
    // One cycle runs before the baseline is taken, so that memory allocated once on first use does
    // not count as growth.
    ASSERT_EQ(cycle(), 2);
    const std::int64_t before = BusyHeapBytes();
    int delivered = 0;
    for (int i = 0; i < 50; ++i) delivered += cycle();
    const std::int64_t after = BusyHeapBytes();
    EXPECT_EQ(delivered, 100);
    EXPECT_EQ(after, before) << "bytes in use in the process heaps";
}

}  // namespace
