// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Real decoding on Windows: the real qelWMSDK.dll and COM runtime with our
// own decoder objects behind the WMV and WMA class ids (qelDecoders.dll,
// registered with regsvr32 /i:override over Wine's stubs). Streams the ffmpeg
// CLI generated come back as the CLI decodes them, through each of the DLL's
// picture paths (QEL_VIDEO_OUTPUTS narrows what our objects offer); repeated
// set-ups leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/support/expected_planes.h"
#include "tests/windows/avi_stream.h"
#include "tests/windows/fixture_files.h"
#include "tests/windows/heap_usage.h"
#include "tests/windows/loaded_plugin.h"
#include "tests/windows/task_memory_spy.h"
#include "tools/qel-decode/host_loop.h"

namespace {

// What our decoder objects offer for the rest of the calling test.
class VideoOutputs {
public:
    explicit VideoOutputs(const char* list) { _putenv_s("QEL_VIDEO_OUTPUTS", list); }
    ~VideoOutputs() { _putenv_s("QEL_VIDEO_OUTPUTS", ""); }
    VideoOutputs(const VideoOutputs&) = delete;
    VideoOutputs& operator=(const VideoOutputs&) = delete;
};

DecoderHandle Create(const DecoderInfo& info, const AviStream& avi) {
    StreamInfo stream = avi.stream;
    stream.fourcc = info.fourcc;
    ExtraInfo extra{};
    extra.data = avi.codecPrivate.data();
    extra.size = static_cast<std::int32_t>(avi.codecPrivate.size());
    return info.pfnCreate(&stream, &extra);
}

// Feeds every packet by the host loop and gathers what comes out.
template <typename Collect>
void DecodeAll(const DecoderInfo& info, DecoderHandle decoder, const AviStream& avi, Collect collect) {
    EntryPointCalls calls(info, decoder, collect);
    for (const AviPacket& packet : avi.packets) {
        PacketInfo host{};
        host.timestamp = packet.timestamp;
        host.buffer = packet.bytes.data();
        host.length = static_cast<std::int32_t>(packet.bytes.size());
        ASSERT_TRUE(DecodePacket(calls, host)) << "the decoder never takes the packet";
    }
}

struct Fixture {
    std::optional<AviStream> avi;
    std::vector<std::uint8_t> reference;
};

Fixture Load(const char* stream, const char* reference) {
    Fixture fixture{ReadAviStream(FixturePath(stream)), ReadFile(FixturePath(reference))};
    EXPECT_TRUE(fixture.avi) << "no " << stream << " (run_under_wine.sh makes it with the ffmpeg CLI)";
    EXPECT_FALSE(fixture.reference.empty()) << "no " << reference;
    return fixture;
}

enum class Reference { I420, BottomUpBgr24 };

struct PictureCase {
    const char* name;
    const char* outputs;  // QEL_VIDEO_OUTPUTS
    const char* reference;  // the CLI's decode of wmv2.avi
    Reference layout;
};

class ServerPictureTest : public ::testing::TestWithParam<PictureCase> {};

// Every picture bit for bit: YV12 and YUY2 against the CLI's 4:2:0 frames
// (the YUY2 round trip keeps each chroma row), RGB24 against the CLI's
// bottom-up BGR24 frames (libswscale with our objects' flags) turned into
// planes by the test's own model of the DLL's conversion.
TEST_P(ServerPictureTest, DecodesTheCliStreamLikeTheCli) {
    const PictureCase& c = GetParam();
    const DecoderInfo* info = DescriptorFor("wmv2");
    ASSERT_NE(info, nullptr);
    const Fixture fixture = Load("wmv2.avi", c.reference);
    ASSERT_TRUE(fixture.avi && !fixture.reference.empty());
    const int w = fixture.avi->stream.width, h = fixture.avi->stream.height;
    const std::size_t frame = c.layout == Reference::I420 ? w * h * 3 / 2 : w * h * 3;
    const std::size_t frames = fixture.reference.size() / frame;

    const VideoOutputs outputs(c.outputs);
    DecoderHandle decoder = Create(*info, *fixture.avi);
    ASSERT_NE(decoder, nullptr) << "qelDecoders.dll set up no " << c.outputs << " decoder";
    std::size_t pictures = 0, differing = 0;
    DecodeAll(*info, decoder, *fixture.avi, [&](const OutputInfo& output) {
        ASSERT_EQ(output.video.kind, kStreamKindVideo);
        ASSERT_LT(pictures, frames) << "more pictures than the CLI decoded";
        const auto start = fixture.reference.begin() + pictures * frame;
        const std::vector<std::uint8_t> bytes(start, start + frame);
        const ExpectedPlanes expected =
            c.layout == Reference::BottomUpBgr24
                ? PlanesFromRgb24(bytes, w, h)
                : ExpectedPlanes{{start, start + w * h}, {start + w * h, start + frame * 5 / 6},
                                 {start + frame * 5 / 6, start + frame}};
        const auto& video = output.video;
        const bool same = std::equal(expected.y.begin(), expected.y.end(), video.planeY) &&
                          std::equal(expected.u.begin(), expected.u.end(), video.planeU) &&
                          std::equal(expected.v.begin(), expected.v.end(), video.planeV);
        if (!same && differing++ == 0) ADD_FAILURE() << "picture " << pictures << " differs";
        ++pictures;
    });
    info->pfnDestroy(decoder);
    EXPECT_EQ(pictures, frames) << "WMV2 holds no picture back";
    EXPECT_EQ(differing, 0u) << "pictures that differ";
}

INSTANTIATE_TEST_SUITE_P(Paths, ServerPictureTest,
                         ::testing::Values(PictureCase{"Yv12", "yv12", "wmv2.yuv", Reference::I420},
                                           PictureCase{"Yuy2", "yuy2", "wmv2.yuv", Reference::I420},
                                           PictureCase{"Rgb24", "rgb24", "wmv2.bgr24", Reference::BottomUpBgr24}),
                         [](const ::testing::TestParamInfo<PictureCase>& param) { return param.param.name; });

// The float WMA decoder rounds differently on i386 (x87) than in the amd64
// CLI: about one sample in 10,000 is 1 apart. The host has no end-of-stream
// call, so the decoder keeps the stream's last frames.
TEST(ServerAudioTest, DecodesTheCliStreamLikeTheCli) {
    const DecoderInfo* info = DescriptorFor("wma2");
    ASSERT_NE(info, nullptr);
    const Fixture fixture = Load("wma2.avi", "wma2.pcm");
    ASSERT_TRUE(fixture.avi && !fixture.reference.empty());
    DecoderHandle decoder = Create(*info, *fixture.avi);
    ASSERT_NE(decoder, nullptr) << "qelDecoders.dll set up no WMA decoder";
    std::vector<std::uint8_t> decoded;
    DecodeAll(*info, decoder, *fixture.avi, [&](const OutputInfo& output) {
        ASSERT_EQ(output.audio.kind, kStreamKindAudio);
        decoded.insert(decoded.end(), output.audio.pcm, output.audio.pcm + output.audio.pcmLength);
    });
    info->pfnDestroy(decoder);

    constexpr std::size_t kHeldBackBytes = 2 * 2048 * 2 * 2;  // two frames of 2048 stereo samples
    ASSERT_LE(decoded.size(), fixture.reference.size());
    EXPECT_GE(decoded.size() + kHeldBackBytes, fixture.reference.size());
    const auto* ours = reinterpret_cast<const std::int16_t*>(decoded.data());
    const auto* theirs = reinterpret_cast<const std::int16_t*>(fixture.reference.data());
    std::size_t differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < decoded.size() / 2; ++i) {
        const int difference = std::abs(ours[i] - theirs[i]);
        differing += difference != 0;
        largest = std::max(largest, difference);
    }
    std::printf("wma2: %zu of %zu samples differ from the CLI's, by at most %d\n", differing, decoded.size() / 2,
                largest);
    EXPECT_LE(largest, 1);
    EXPECT_LE(differing * 5000, decoded.size() / 2) << differing << " of " << decoded.size() / 2 << " samples differ";
}

// The first set-up loads qelDecoders.dll, libavcodec's tables and whatever
// else stays; twenty more leave no task memory and no heap bytes behind.
TEST(ServerLifetimeTest, RepeatedSetUpsLeaveNothingBehind) {
    struct Stream {
        char code[5];
        const char* file;
    };
    for (const Stream& stream : {Stream{"wmv2", "wmv2.avi"}, Stream{"wma2", "wma2.avi"}}) {
        const DecoderInfo* info = DescriptorFor(stream.code);
        ASSERT_NE(info, nullptr);
        const std::optional<AviStream> avi = ReadAviStream(FixturePath(stream.file));
        ASSERT_TRUE(avi) << "no " << stream.file;
        const auto cycle = [&] {
            DecoderHandle decoder = Create(*info, *avi);
            ASSERT_NE(decoder, nullptr);
            DecodeAll(*info, decoder, *avi, [](const OutputInfo&) {});
            info->pfnDestroy(decoder);
        };
        cycle();
        const long blocks = LiveTaskMemoryBlocks();
        const std::int64_t heap = BusyHeapBytes();
        for (int i = 0; i < 20; ++i) cycle();
        EXPECT_EQ(LiveTaskMemoryBlocks(), blocks) << stream.code << ": format blocks freed";
        EXPECT_EQ(BusyHeapBytes(), heap) << stream.code << ": bytes in use in the process heaps";
    }
}

}  // namespace
