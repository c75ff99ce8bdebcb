// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Decoder objects against a direct libavcodec decode of the same packets,
// picture for picture and sample for sample, on made and real streams.
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "platform/com/decoder_class_ids.h"
#include "platform/com/media_types.h"
#include "tests/platform/case_name.h"
#include "tests/support/decoder_object_harness.h"
#include "tests/support/direct_decode.h"
#include "tests/support/missing_media.h"
#include "tests/support/stream_source.h"

namespace {

// Decodes each stream twice, once with libavcodec directly and once through a COM decoder object,
// and expects identical bytes and matching times. The tables pair a stream with the code or tag
// and the class to create; the two parameterised tests open the stream, compute the direct result,
// set the object's input and then its output type, and feed it the packets. Video cases are
// multiplied by output layouts, while audio cases run once each with 16-bit PCM. Neither decode is
// drained, so what a decoder still holds at the end is missing from both sides.
constexpr std::uint16_t kTagWma = 0x0161;

// The catalogue routes each stream to one code (or tag) and class.
const RoutedStream kVideoStreams[] = {
    {MadeVideo("wmv1-176x144.asf", "wmv1", 176, 144), MakeFourCC("WMV1"), CLSID_WmvDecoderObject},
    {MadeVideo("wmv1-176x143.avi", "wmv1", 176, 143), MakeFourCC("WMV1"), CLSID_WmvDecoderObject},
    {MadeVideo("wmv2-176x144.asf", "wmv2", 176, 144), MakeFourCC("WMV2"), CLSID_WmvDecoderObject},
    {MadeVideo("wmv2-178x145.avi", "wmv2", 178, 145), MakeFourCC("WMV2"), CLSID_WmvDecoderObject},
    {MadeVideo("msmpeg4v2-176x144.asf", "msmpeg4v2", 176, 144), MakeFourCC("MP42"), CLSID_MsMpeg4DecoderObject},
    {MadeVideo("msmpeg4v2-175x143.avi", "msmpeg4v2", 175, 143), MakeFourCC("MP42"), CLSID_MsMpeg4DecoderObject},
    {MadeVideo("msmpeg4v3-176x144.asf", "msmpeg4", 176, 144), MakeFourCC("MP43"), CLSID_MsMpeg43DecoderObject},
    {MadeVideo("msmpeg4v3-177x145.avi", "msmpeg4", 177, 145), MakeFourCC("MP43"), CLSID_MsMpeg43DecoderObject},
    {MadeVideo("mp4s-176x144.asf", "mpeg4", 176, 144, "-tag:v MP4S"), MakeFourCC("MP4S"), CLSID_Mpeg4sDecoderObject},
    {MadeVideo("mp4s-bframes-176x144.asf", "mpeg4", 176, 144, "-tag:v MP4S -bf 2"), MakeFourCC("MP4S"),
     CLSID_Mpeg4sDecoderObject},
    {MadeVideo("m4s2-bframes-175x143.avi", "mpeg4", 175, 143, "-tag:v M4S2 -bf 2"), MakeFourCC("M4S2"),
     CLSID_Mpeg4sDecoderObject},
    {SharedStream("wmv3-main-768x576-wma2.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_WMV3), MakeFourCC("WMV3"),
     CLSID_WmvDecoderObject},
    {SharedStream("vc1-advanced-384x384.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_VC1), MakeFourCC("WVC1"),
     CLSID_WmvDecoderObject},
    // The same stream under the code the catalogue gives the advanced decoder.
    {SharedStream("vc1-advanced-384x384.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_VC1), MakeFourCC("WMVA"),
     CLSID_WmvAdvancedDecoderObject},
    // A long slide show; its first pictures.
    {SharedStream("wvp2-240x180-wma2-cover.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_VC1IMAGE, 300), MakeFourCC("WVP2"),
     CLSID_WmvDecoderObject},
    // A screen recording that libavcodec decodes to RGB24; its first pictures.
    {SharedStream("mss2-1600x900-wma2-22k.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_MSS2, 40), MakeFourCC("MSS2"),
     CLSID_ScreenDecoderObject},
};

// Wraps the stream so that a case can say that an empty result is the right one; the flag may be
// left out for the usual case.
struct PcmCase {
    RoutedStream routed;
    // The decoder keeps all of a single packet's samples until the end of the
    // stream, which no host signals: neither decode gives any.
    bool nothingBeforeDrain = false;
};

// The tag alone does not settle the format, as WMA 1 and WMA 2 entries share one. Some entries
// take the audio stream of a file whose video is in the table above, and the long screen recording
// is cut to 200 packets.
const PcmCase kAudioStreams[] = {
    // WMA 1 has the catalogue's WMA tag too; its 4 codec-private bytes tell it apart.
    {{MadeAudio("wmav1-22k-mono.asf", "wmav1", 22050, 1), kTagWma, CLSID_WmaDecoderObject}},
    {{MadeAudio("wmav1-44k-stereo.avi", "wmav1", 44100, 2), kTagWma, CLSID_WmaDecoderObject}},
    {{MadeAudio("wmav2-44k-stereo.asf", "wmav2", 44100, 2), kTagWma, CLSID_WmaDecoderObject}},
    {{MadeAudio("wmav2-22k-mono.avi", "wmav2", 22050, 1), kTagWma, CLSID_WmaDecoderObject}},
    {{SharedStream("wma2-44k-stereo.wma", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMAV2), kTagWma, CLSID_WmaDecoderObject}},
    {{SharedStream("wmv3-main-768x576-wma2.wmv", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMAV2), kTagWma,
      CLSID_WmaDecoderObject}},
    {{SharedStream("mss2-1600x900-wma2-22k.wmv", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMAV2, 200), kTagWma,
      CLSID_WmaDecoderObject}},
    {{SharedStream("wmapro-44k-stereo.wma", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMAPRO), 0x0162, CLSID_WmaDecoderObject}},
    {{SharedStream("wmalossless-44k-stereo.wma", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMALOSSLESS), 0x0163,
      CLSID_WmaDecoderObject}},
    {{SharedStream("wmalossless-44k-stereo-short.wma", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMALOSSLESS), 0x0163,
      CLSID_WmaDecoderObject},
     true},
    {{SharedStream("wmavoice-22k-mono.wma", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMAVOICE), 0x000A,
      CLSID_SpeechDecoderObject}},
};

// Gives the layout's part of a test name. There is no default label, so a compiler that warns
// about unhandled enumerators can point out a new layout; the empty string is for a value outside
// the list.
const char* LayoutName(Layout layout) {
    switch (layout) {
        case Layout::Yv12: return "yv12";
        case Layout::Yuy2: return "yuy2";
        case Layout::Rgb24: return "rgb24";
        case Layout::Nv12: return "nv12";
        case Layout::I420: return "i420";
        case Layout::Uyvy: return "uyvy";
        case Layout::Yvyu: return "yvyu";
        case Layout::Rgb32: return "rgb32";
        case Layout::Rgb565: return "rgb565";
        case Layout::Rgb555: return "rgb555";
    }
    return "";
}

// The code has to be in the name because googletest wants unique names and one VC-1 stream is
// listed under both WVC1 and WMVA. The layout keeps apart the cases made from one stream.
std::string PictureCaseName(const ::testing::TestParamInfo<std::tuple<RoutedStream, Layout>>& info) {
    const auto& [routed, layout] = info.param;
    // Reads the four bytes of the code as letters straight from memory.
    const std::string code(reinterpret_cast<const char*>(&routed.codeOrTag), 4);
    return CaseName(routed.source.name + "_" + code + "_" + LayoutName(layout));
}

// The source name is enough here because no two audio entries share one. A second entry for the
// same file would need something more in its name.
std::string PcmCaseName(const ::testing::TestParamInfo<PcmCase>& info) {
    return CaseName(info.param.routed.source.name);
}

class PictureDecode : public ::testing::TestWithParam<std::tuple<RoutedStream, Layout>> {
protected:
    // Clears the variable so that a value from the caller's environment cannot influence the
    // result. It stays cleared for later tests in the same process.
    void SetUp() override { unsetenv("QEL_VIDEO_OUTPUTS"); }
};

// Checks count, size, content and time, in that order, so that a missing picture is reported as
// such and not as a run of differing ones.
TEST_P(PictureDecode, EqualsDirectDecode) {
    const auto& [routed, layout] = GetParam();
    std::string why;
    const std::optional<DemuxedStream> stream = Open(routed.source, why);
    if (!stream) QEL_MEDIA_MISSING() << why;
    const int width = stream->parameters->width, height = stream->parameters->height;
    const std::vector<DecodedPicture> expected = DecodePicturesDirectly(*stream, layout);
    // If the direct decode gave nothing, an object that gave nothing would pass too.
    ASSERT_FALSE(expected.empty());

    DecoderObject object(routed.classId);
    ASSERT_EQ(object.Created(), S_OK);
    // The input type is built from the demuxed stream's parameters and the catalogue's code, and
    // is set before the output type.
    ASSERT_EQ(object->SetInputType(0, InputTypeOf(*stream->parameters, routed.codeOrTag).Get(), 0), S_OK);
    ASSERT_EQ(object->SetOutputType(0, PictureOutputType(layout, width, height).Get(), 0), S_OK);
    // The room offered is exactly one picture. For 176x144 in Yv12 that is 25344 bytes of luma and
    // two chroma planes of 6336, 38016 in all.
    const DWORD size = static_cast<DWORD>(PictureBytes(layout, width, height));
    const std::vector<ObjectOutput> pictures = FeedAndFetch(object.Get(), *stream, 0, stream->packets.size(), size);

    // Neither side drains at the end, so both hold back the same pictures.
    ASSERT_EQ(pictures.size(), expected.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // A wrong size ends the test, while the checks after it let the loop go on, so that every
        // picture that differs is listed.
        ASSERT_EQ(pictures[i].bytes.size(), size) << "picture " << i;
        // The comparison is reduced to true or false to keep whole pictures out of the failure
        // message.
        EXPECT_TRUE(pictures[i].bytes == expected[i].bytes) << "picture " << i << " differs";
        EXPECT_EQ(pictures[i].timestamp, expected[i].timestamp) << "picture " << i;
    }
}

// Combine pairs every stream with every layout: 16 streams and 3 layouts make 48 cases.
INSTANTIATE_TEST_SUITE_P(Streams, PictureDecode,
                         ::testing::Combine(::testing::ValuesIn(kVideoStreams),
                                            ::testing::Values(Layout::Yv12, Layout::Yuy2, Layout::Rgb24)),
                         PictureCaseName);

// The layouts other callers may choose, on pictures of odd and even size and
// on RGB pictures (the screen codec decodes to RGB24).
const RoutedStream kOtherLayoutStreams[] = {
    {MadeVideo("wmv2-178x145.avi", "wmv2", 178, 145), MakeFourCC("WMV2"), CLSID_WmvDecoderObject},
    {MadeVideo("msmpeg4v2-175x143.avi", "msmpeg4v2", 175, 143), MakeFourCC("MP42"), CLSID_MsMpeg4DecoderObject},
    {SharedStream("mss2-1600x900-wma2-22k.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_MSS2, 10), MakeFourCC("MSS2"),
     CLSID_ScreenDecoderObject},
};

// Adds 21 cases, 3 streams in the 7 remaining layouts, so that both sets together use each layout
// LayoutName knows. The separate prefix keeps this set apart from the first one.
INSTANTIATE_TEST_SUITE_P(OtherLayouts, PictureDecode,
                         ::testing::Combine(::testing::ValuesIn(kOtherLayoutStreams),
                                            ::testing::Values(Layout::Nv12, Layout::I420, Layout::Uyvy, Layout::Yvyu,
                                                              Layout::Rgb32, Layout::Rgb565, Layout::Rgb555)),
                         PictureCaseName);

class PcmDecode : public ::testing::TestWithParam<PcmCase> {};

// Compares the stream in three ways: the number of blocks, their times and the joined samples.
TEST_P(PcmDecode, EqualsDirectDecode) {
    const RoutedStream& routed = GetParam().routed;
    std::string why;
    const std::optional<DemuxedStream> stream = Open(routed.source, why);
    if (!stream) QEL_MEDIA_MISSING() << why;
    const int rate = stream->parameters->sample_rate, channels = stream->parameters->ch_layout.nb_channels;
    const DecodedPcm expected = DecodePcmDirectly(*stream);
    // Works in both directions: an ordinary stream must give samples, and one flagged
    // nothingBeforeDrain must give none. For the flagged one the checks below then require that
    // the object gives nothing either.
    ASSERT_EQ(expected.samples.empty(), GetParam().nothingBeforeDrain);

    DecoderObject object(routed.classId);
    ASSERT_EQ(object.Created(), S_OK);
    ASSERT_EQ(object->SetInputType(0, InputTypeOf(*stream->parameters, routed.codeOrTag).Get(), 0), S_OK);
    ASSERT_EQ(object->SetOutputType(0, PcmOutputType(rate, channels).Get(), 0), S_OK);
    // One second of room, as the plug-in offers: every decoded frame fits whole.
    const std::vector<ObjectOutput> blocks =
        FeedAndFetch(object.Get(), *stream, 0, stream->packets.size(), static_cast<DWORD>(rate * channels * 2));

    // Since a frame is not split in this much room, there must be one block for each frame of the
    // direct decode. It is asserted before the times are compared block by block.
    ASSERT_EQ(blocks.size(), expected.frameBytes.size());
    ExpectPcmTimes(blocks, expected, *stream);
    // The blocks are joined so that the samples are compared as one run; where one block ends and
    // the next begins plays no part in this check.
    std::vector<std::uint8_t> pcm;
    for (const ObjectOutput& block : blocks) pcm.insert(pcm.end(), block.bytes.begin(), block.bytes.end());
    // The failure message gives both lengths in bytes, hence the samples times 2.
    EXPECT_TRUE(pcm == expected.Bytes()) << pcm.size() << " bytes against " << expected.samples.size() * 2;
}

INSTANTIATE_TEST_SUITE_P(Streams, PcmDecode, ::testing::ValuesIn(kAudioStreams), PcmCaseName);

}  // namespace
