// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Decoder objects against the ffmpeg command-line tool's own decode, an
// amd64 build independent of the i386 libraries in this process: exactly
// for the pictures of the codecs where both builds pick the same inverse
// transform (not WMV1, MS-MPEG4 v3 and MPEG-4 part 2), exactly for the
// integer audio decoders, and within a rounding step for the float ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/com/decoder_class_ids.h"
#include "platform/com/media_types.h"
#include "tests/platform/case_name.h"
#include "tests/support/decoder_object_harness.h"
#include "tests/support/missing_media.h"
#include "tests/support/stream_source.h"

namespace {

constexpr std::uint16_t kTagWma = 0x0161;

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream decoded by the ffmpeg tool into raw output of the format.
std::vector<std::uint8_t> CliDecode(const StreamSource& source, const DemuxedStream& stream,
                                    const std::string& output) {
    const fixtures::FixtureFolder folder;
    const std::filesystem::path input = PathOf(source);
    const std::filesystem::path raw = folder.Path() / "decoded.raw";
    const std::string limit = source.maxPackets == SIZE_MAX ? "" : " -frames " + std::to_string(source.maxPackets);
    if (!fixtures::RunFfmpeg("-i '" + input.string() + "' -map 0:" + std::to_string(stream.index) + limit + " " +
                             output + " '" + raw.string() + "'"))
        return {};
    return ReadFile(raw);
}

std::vector<ObjectOutput> DecodeThroughObject(const RoutedStream& routed, const DemuxedStream& stream,
                                              const MediaType& outputType, DWORD maxLength) {
    DecoderObject object(routed.classId);
    EXPECT_EQ(object.Created(), S_OK);
    if (object.Get() == nullptr) return {};
    MediaType output = outputType;
    EXPECT_EQ(object->SetInputType(0, InputTypeOf(*stream.parameters, routed.codeOrTag).Get(), 0), S_OK);
    EXPECT_EQ(object->SetOutputType(0, output.Get(), 0), S_OK);
    return FeedAndFetch(object.Get(), stream, 0, stream.packets.size(), maxLength);
}

struct PictureCase {
    RoutedStream routed;
    std::size_t heldBack;  // pictures the decoder keeps for reordering, which the tool drains
};

const PictureCase kPictureCases[] = {
    {{MadeVideo("msmpeg4v2-176x144.asf", "msmpeg4v2", 176, 144), MakeFourCC("MP42"), CLSID_MsMpeg4DecoderObject}, 0},
    {{MadeVideo("msmpeg4v2-175x143.avi", "msmpeg4v2", 175, 143), MakeFourCC("MP42"), CLSID_MsMpeg4DecoderObject}, 0},
    {{MadeVideo("wmv2-176x144.asf", "wmv2", 176, 144), MakeFourCC("WMV2"), CLSID_WmvDecoderObject}, 0},
    {{MadeVideo("wmv2-178x145.avi", "wmv2", 178, 145), MakeFourCC("WMV2"), CLSID_WmvDecoderObject}, 0},
    {{SharedStream("wmv3-main-768x576-wma2.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_WMV3), MakeFourCC("WMV3"),
      CLSID_WmvDecoderObject},
     0},
    {{SharedStream("vc1-advanced-384x384.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_VC1), MakeFourCC("WVC1"),
      CLSID_WmvDecoderObject},
     1},
    {{SharedStream("wvp2-240x180-wma2-cover.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_VC1IMAGE, 300), MakeFourCC("WVP2"),
      CLSID_WmvDecoderObject},
     0},
};

class CliPictures : public ::testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override { unsetenv("QEL_VIDEO_OUTPUTS"); }
};

TEST_P(CliPictures, Yv12EqualsToolDecode) {
    const RoutedStream& routed = GetParam().routed;
    std::string why;
    const std::optional<DemuxedStream> stream = Open(routed.source, why);
    if (!stream) QEL_MEDIA_MISSING() << why;
    const int width = stream->parameters->width, height = stream->parameters->height;
    const std::vector<std::uint8_t> i420 =
        CliDecode(routed.source, *stream, "-f rawvideo -pix_fmt yuv420p -fps_mode passthrough");
    const std::size_t size = PictureBytes(Layout::Yv12, width, height);
    ASSERT_FALSE(i420.empty());
    ASSERT_EQ(i420.size() % size, 0u);

    const std::vector<ObjectOutput> pictures =
        DecodeThroughObject(routed, *stream, PictureOutputType(Layout::Yv12, width, height), static_cast<DWORD>(size));
    ASSERT_EQ(pictures.size() + GetParam().heldBack, i420.size() / size);
    // The tool writes Y, Cb, Cr; the object Y, Cr, Cb.
    const std::size_t luma = static_cast<std::size_t>(width) * height, chroma = (size - luma) / 2;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::uint8_t* tool = i420.data() + i * size;
        const std::vector<std::uint8_t>& ours = pictures[i].bytes;
        ASSERT_EQ(ours.size(), size);
        EXPECT_TRUE(std::equal(tool, tool + luma, ours.begin())) << "luma of picture " << i;
        EXPECT_TRUE(std::equal(tool + luma, tool + luma + chroma, ours.begin() + luma + chroma))
            << "Cb of picture " << i;
        EXPECT_TRUE(std::equal(tool + luma + chroma, tool + size, ours.begin() + luma)) << "Cr of picture " << i;
    }
}

std::string PictureCaseName(const ::testing::TestParamInfo<PictureCase>& info) {
    return CaseName(info.param.routed.source.name);
}

INSTANTIATE_TEST_SUITE_P(Streams, CliPictures, ::testing::ValuesIn(kPictureCases), PictureCaseName);

struct PcmCase {
    RoutedStream routed;
    // Samples off by one step, per 10,000: x87 on i386 and SSE on amd64 round
    // the float decoders differently (measured: about 10 for the made WMA
    // clips, 1 in 270,000 for the real WMA 2 file). WMA Voice is left out:
    // its filters feed the differences back, up to 11 steps.
    int differingPer10000;
};

const PcmCase kPcmCases[] = {
    {{MadeAudio("wmav1-44k-stereo.avi", "wmav1", 44100, 2), kTagWma, CLSID_WmaDecoderObject}, 20},
    {{MadeAudio("wmav2-44k-stereo.asf", "wmav2", 44100, 2), kTagWma, CLSID_WmaDecoderObject}, 20},
    {{SharedStream("wma2-44k-stereo.wma", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMAV2), kTagWma, CLSID_WmaDecoderObject}, 20},
    {{SharedStream("wmapro-44k-stereo.wma", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMAPRO), 0x0162, CLSID_WmaDecoderObject},
     0},
    {{SharedStream("wmalossless-44k-stereo.wma", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMALOSSLESS), 0x0163,
      CLSID_WmaDecoderObject},
     0},
};

class CliPcm : public ::testing::TestWithParam<PcmCase> {};

TEST_P(CliPcm, CloseToToolDecode) {
    const RoutedStream& routed = GetParam().routed;
    std::string why;
    const std::optional<DemuxedStream> stream = Open(routed.source, why);
    if (!stream) QEL_MEDIA_MISSING() << why;
    const int rate = stream->parameters->sample_rate, channels = stream->parameters->ch_layout.nb_channels;
    const std::vector<std::uint8_t> tool = CliDecode(routed.source, *stream, "-f s16le");
    ASSERT_FALSE(tool.empty());
    const std::vector<ObjectOutput> blocks =
        DecodeThroughObject(routed, *stream, PcmOutputType(rate, channels), static_cast<DWORD>(rate * channels * 2));
    std::vector<std::uint8_t> ours;
    for (const ObjectOutput& block : blocks) ours.insert(ours.end(), block.bytes.begin(), block.bytes.end());

    // The tool drains the decoder at the end of the file; the object, never
    // told of the end, keeps the last block or two back: at most 0.25 s.
    ASSERT_LE(ours.size(), tool.size());
    EXPECT_LE(tool.size() - ours.size(), static_cast<std::size_t>(rate * channels * 2 / 4));
    const std::size_t samples = ours.size() / 2;
    ASSERT_GT(samples, 0u);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        std::int16_t a, b;
        std::memcpy(&a, ours.data() + 2 * i, 2);
        std::memcpy(&b, tool.data() + 2 * i, 2);
        ASSERT_LE(std::abs(a - b), 1) << "sample " << i;
        differing += a != b;
    }
    EXPECT_LE(differing * 10000, samples * GetParam().differingPer10000) << differing << " of " << samples << " differ";
}

std::string PcmCaseName(const ::testing::TestParamInfo<PcmCase>& info) {
    return CaseName(info.param.routed.source.name);
}

INSTANTIATE_TEST_SUITE_P(Streams, CliPcm, ::testing::ValuesIn(kPcmCases), PcmCaseName);

}  // namespace
