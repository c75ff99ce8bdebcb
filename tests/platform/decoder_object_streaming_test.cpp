// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Streaming through the decoder objects: input refused while output waits,
// output never beyond the buffer, PCM split over small buffers, flush,
// empty and damaged packets, packets without time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <random>

#include "platform/com/decoder_class_ids.h"
#include "platform/com/media_types.h"
#include "tests/platform/case_name.h"
#include "tests/support/decoder_object_harness.h"
#include "tests/support/direct_decode.h"
#include "tests/support/missing_media.h"
#include "tests/support/stream_source.h"
#include "tests/support/test_media_buffer.h"

namespace {

constexpr std::uint16_t kTagWma = 0x0161;
// The sum of the DMO input flags for a sync point (1), a time (2) and a time length (4). FeedOne
// passes it by default, so a packet is announced as timed even when its timestamp is -1.
constexpr DWORD kPluginInputFlags = 7;

// Width and height are both odd, so the chroma planes and padded rows have to be rounded. An even
// size would not show a mistake there.
const RoutedStream kOddPictures = {MadeVideo("msmpeg4v2-175x143.avi", "msmpeg4v2", 175, 143), MakeFourCC("MP42"),
                                   CLSID_MsMpeg4DecoderObject};
const RoutedStream kWmv2 = {MadeVideo("wmv2-176x144.asf", "wmv2", 176, 144), MakeFourCC("WMV2"),
                            CLSID_WmvDecoderObject};
// With B-frames the coding order differs from the display order, so a decoder may hold a picture
// back and one packet need not give one picture at once.
const RoutedStream kBFrames = {MadeVideo("m4s2-bframes-175x143.avi", "mpeg4", 175, 143, "-tag:v M4S2 -bf 2"),
                               MakeFourCC("M4S2"), CLSID_Mpeg4sDecoderObject};
const RoutedStream kWma1 = {MadeAudio("wmav1-22k-mono.asf", "wmav1", 22050, 1), kTagWma, CLSID_WmaDecoderObject};
const RoutedStream kWma2 = {MadeAudio("wmav2-44k-stereo.asf", "wmav2", 44100, 2), kTagWma, CLSID_WmaDecoderObject};

// A decoder object with its types set for the stream, and the size of its
// output buffers.
struct TypedObject {
    // Empty when the media could not be opened. The object is then null too, so every test checks
    // this before it uses the object.
    std::optional<DemuxedStream> stream;
    std::unique_ptr<DecoderObject> object;
    // In bytes: one whole picture for video, one second of 16-bit PCM for audio.
    DWORD outputSize = 0;
    // Has no effect on an audio stream, whose callers simply pass Yv12.
    Layout layout = Layout::Yv12;
};

// Opens the stream, makes the decoder object and sets the input type, then the output type, from
// the same codec parameters. It returns a value, so it can only use the EXPECT macros: a refused
// type is recorded as a failure, but the caller still gets the object and goes on.
TypedObject TypedObjectFor(const RoutedStream& routed, Layout layout, std::string& why) {
    TypedObject typed;
    typed.layout = layout;
    typed.stream = Open(routed.source, why);
    if (!typed.stream) return typed;
    const AVCodecParameters& parameters = *typed.stream->parameters;
    typed.object = std::make_unique<DecoderObject>(routed.classId);
    IMediaObject* object = typed.object->Get();
    EXPECT_EQ(typed.object->Created(), S_OK);
    if (object == nullptr) return typed;
    // The input type has to come first, because an output type is refused with DMO_E_TYPE_NOT_SET
    // until the object knows its input.
    EXPECT_EQ(object->SetInputType(0, InputTypeOf(parameters, routed.codeOrTag).Get(), 0), S_OK);
    if (parameters.codec_type == AVMEDIA_TYPE_VIDEO) {
        EXPECT_EQ(object->SetOutputType(0, PictureOutputType(layout, parameters.width, parameters.height).Get(), 0),
                  S_OK);
        typed.outputSize = static_cast<DWORD>(PictureBytes(layout, parameters.width, parameters.height));
    } else {
        const int channels = parameters.ch_layout.nb_channels;
        EXPECT_EQ(object->SetOutputType(0, PcmOutputType(parameters.sample_rate, channels).Get(), 0), S_OK);
        // Two bytes a sample: 44100 * 2 * 2 = 176400 for kWma2 and 22050 * 1 * 2 = 44100 for
        // kWma1. That is far more than one decoded frame of 2048 sample frames, so a block fits
        // whole unless a test passes a smaller room.
        typed.outputSize = static_cast<DWORD>(parameters.sample_rate * channels * 2);
    }
    return typed;
}

HRESULT FeedOne(IMediaObject* object, const DemuxedPacket& packet, DWORD flags = kPluginInputFlags) {
    // The packet is const and the media buffer wants writable bytes, hence the copy. Both the copy
    // and the buffer end with this function, so the object must not need either of them once
    // ProcessInput has returned.
    std::vector<BYTE> bytes = packet.bytes;
    TestMediaBuffer input(bytes.data(), static_cast<DWORD>(bytes.size()), static_cast<DWORD>(bytes.size()));
    return object->ProcessInput(0, &input, flags, packet.timestamp, 0);
}

// Returns 0 while output waits to be fetched and DMO_INPUT_STATUSF_ACCEPT_DATA when a packet would
// be taken. If the call fails, the failure is recorded and the result is 0 as well, which ends the
// loops that feed until the input is refused.
DWORD InputStatus(IMediaObject* object) {
    DWORD status = 0;
    EXPECT_EQ(object->GetInputStatus(0, &status), S_OK);
    return status;
}

// The variable narrows the output layouts an object accepts and is read when the object is made.
// It therefore has to be cleared before TypedObjectFor runs, or a value from the caller's shell
// could make SetOutputType fail.
void unsetVideoOutputs() { unsetenv("QEL_VIDEO_OUTPUTS"); }

class SmallPictureBuffer : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override { unsetVideoOutputs(); }
};

// Follows one picture through refusal and delivery: it blocks further input, survives a buffer
// that is too small, and comes out whole once there is room. Each layout has its own picture size
// and so its own limit.
TEST_P(SmallPictureBuffer, PictureWaitsForRoom) {
    std::string why;
    TypedObject typed = TypedObjectFor(kOddPictures, GetParam(), why);
    if (!typed.stream) QEL_MEDIA_MISSING() << why;
    IMediaObject* object = typed.object->Get();
    const std::vector<DecodedPicture> expected = DecodePicturesDirectly(*typed.stream, GetParam());
    ASSERT_FALSE(expected.empty());

    EXPECT_EQ(FeedOne(object, typed.stream->packets[0]), S_OK);
    EXPECT_EQ(InputStatus(object), 0u) << "a picture waits";
    // The refused packet must leave no trace in the object. The fetch that ends in S_FALSE further
    // down shows this: had packet 1 been decoded, a second picture would be waiting there.
    EXPECT_EQ(FeedOne(object, typed.stream->packets[1]), DMO_E_NOTACCEPTING);
    ObjectOutput output;
    // One byte short is the tightest refusal. It must write nothing and must not use up the
    // picture, since the same picture is fetched again below.
    EXPECT_TRUE(FAILED(FetchOne(object, typed.outputSize - 1, output)));
    EXPECT_TRUE(output.bytes.empty());
    EXPECT_EQ(InputStatus(object), 0u) << "the picture still waits";
    ASSERT_EQ(FetchOne(object, typed.outputSize, output), S_OK);
    EXPECT_TRUE(output.bytes == expected[0].bytes);
    // S_FALSE says that there is nothing left to give. Only now may the input status go back to
    // accepting data.
    EXPECT_EQ(FetchOne(object, typed.outputSize, output), S_FALSE);
    EXPECT_EQ(InputStatus(object), DMO_INPUT_STATUSF_ACCEPT_DATA);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SmallPictureBuffer, ::testing::Values(Layout::Yv12, Layout::Yuy2, Layout::Rgb24));

const RoutedStream kWmaPro = {SharedStream("wmapro-44k-stereo.wma", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMAPRO), 0x0162,
                              CLSID_WmaDecoderObject};

class SmallPcmBuffer : public ::testing::TestWithParam<std::tuple<RoutedStream, DWORD>> {};

// Feeds the whole stream and fetches with a fixed room. A stereo 16-bit sample frame takes 4
// bytes, so a room of 1002 can carry 250 frames in 1000 bytes, a room of 4 carries one, and 8195
// holds a decoded frame of 2048 * 4 = 8192 bytes with 3 to spare.
TEST_P(SmallPcmBuffer, BlocksSplitInWholeSampleFrames) {
    const auto& [routed, room] = GetParam();
    std::string why;
    TypedObject typed = TypedObjectFor(routed, Layout::Yv12, why);
    if (!typed.stream) QEL_MEDIA_MISSING() << why;
    const DecodedPcm expected = DecodePcmDirectly(*typed.stream);
    const std::vector<ObjectOutput> blocks =
        FeedAndFetch(typed.object->Get(), *typed.stream, 0, typed.stream->packets.size(), room);

    ExpectPcmTimes(blocks, expected, *typed.stream);
    std::vector<std::uint8_t> pcm;
    for (const ObjectOutput& block : blocks) {
        // This bound is checked for each block, while the joined bytes are compared only at the
        // end. A block that is too large therefore fails here, before the comparison.
        ASSERT_LE(block.bytes.size(), room);
        pcm.insert(pcm.end(), block.bytes.begin(), block.bytes.end());
    }
    // Comparing the joined blocks with the direct decode shows that no sample is lost, repeated or
    // moved where a frame was split. The message counts samples times 2 because each has 16 bits.
    EXPECT_TRUE(pcm == expected.Bytes()) << pcm.size() << " bytes against " << expected.samples.size() * 2;
}

// The same stream appears once for each room, and gtest wants distinct names within a suite, so
// the room is appended, as in a name ending in _1002.
std::string RoomCaseName(const ::testing::TestParamInfo<std::tuple<RoutedStream, DWORD>>& info) {
    const auto& [routed, room] = info.param;
    return CaseName(routed.source.name + "_" + std::to_string(room));
}

// Rooms for 250 stereo sample frames and 2 bytes spare, for one sample
// frame, and for a little more than one whole decoded frame of 2048.
INSTANTIATE_TEST_SUITE_P(Rooms, SmallPcmBuffer,
                         ::testing::Combine(::testing::Values(kWma2, kWmaPro), ::testing::Values(1002u, 4u, 8195u)),
                         RoomCaseName);

TEST(TinyPcmBuffer, LessThanOneSampleFrameIsRefused) {
    std::string why;
    TypedObject typed = TypedObjectFor(kWma2, Layout::Yv12, why);
    if (!typed.stream) QEL_MEDIA_MISSING() << why;
    IMediaObject* object = typed.object->Get();
    const DecodedPcm expected = DecodePcmDirectly(*typed.stream);
    ObjectOutput output;
    // A packet need not give output at once, so packets are fed until the object refuses more. The
    // assertion after the loop tells that apart from running out of packets.
    for (std::size_t i = 0; i < typed.stream->packets.size() && InputStatus(object) != 0; ++i)
        FeedOne(object, typed.stream->packets[i]);
    ASSERT_EQ(InputStatus(object), 0u) << "no block decoded";
    // Three bytes are one less than a stereo 16-bit sample frame. Handing out part of a frame
    // would shift the channels in all that follows, so the fetch has to fail and keep the block.
    EXPECT_TRUE(FAILED(FetchOne(object, 3, output)));
    EXPECT_TRUE(output.bytes.empty());
    ASSERT_EQ(FetchOne(object, typed.outputSize, output), S_OK);
    // The block kept through the refusal is still the complete first frame, not one shortened by
    // the failed attempt.
    ASSERT_EQ(output.bytes.size(), expected.frameBytes[0]);
    const std::vector<std::uint8_t> samples = expected.Bytes();
    // The direct decode holds the samples of the whole stream, so only its beginning, as long as
    // this block, is compared.
    EXPECT_TRUE(std::equal(output.bytes.begin(), output.bytes.end(), samples.begin()));
}

struct ResizeCase {
    const char* name;
    int width;  // of the output type; the stream codes 176 x 144 itself
    int height;
    Layout layout;
    bool declared = true;  // the input type declares the same size, else 176 x 144
};

const ResizeCase kResizeCases[] = {
    {"SmallerYv12", 121, 97, Layout::Yv12},
    {"SmallerYuy2", 121, 97, Layout::Yuy2},
    {"SmallerRgb24", 121, 97, Layout::Rgb24},
    {"LargerYv12", 240, 180, Layout::Yv12},
    {"LargerYuy2", 241, 181, Layout::Yuy2},
    {"LargerRgb24", 241, 181, Layout::Rgb24},
    // Other callers may ask for a picture larger than the stream's.
    {"LargerOutputYv12", 186, 154, Layout::Yv12, false},
    {"LargerOutputRgb32", 187, 155, Layout::Rgb32, false},
};

class OtherPictureSize : public ::testing::TestWithParam<ResizeCase> {
protected:
    void SetUp() override { unsetVideoOutputs(); }
};

// MPEG-4 streams carry their picture size; one that differs from the
// negotiated size is scaled to it, never written beyond it.
TEST_P(OtherPictureSize, IsScaledToTheNegotiatedSize) {
    const ResizeCase& test = GetParam();
    std::string why;
    std::optional<DemuxedStream> stream = Open(MadeVideo("mp4s-176x144.asf", "mpeg4", 176, 144, "-tag:v MP4S"), why);
    if (!stream) QEL_MEDIA_MISSING() << why;
    if (test.declared) {
        // Only the parameters change; the packets stay as they were encoded. The input type built
        // from them below then declares a size that the encoder did not use. Without this step the
        // input type says 176 x 144 and just the output type differs.
        stream->parameters->width = test.width;
        stream->parameters->height = test.height;
    }
    DecoderObject object(CLSID_Mpeg4sDecoderObject);
    ASSERT_EQ(object->SetInputType(0, InputTypeOf(*stream->parameters, MakeFourCC("MP4S")).Get(), 0), S_OK);
    ASSERT_EQ(object->SetOutputType(0, PictureOutputType(test.layout, test.width, test.height).Get(), 0), S_OK);
    const DWORD size = static_cast<DWORD>(PictureBytes(test.layout, test.width, test.height));
    const std::vector<ObjectOutput> pictures = FeedAndFetch(object.Get(), *stream, 0, stream->packets.size(), size);

    // The reference decodes the same packets with the same altered parameters, so both sides start
    // from the same declared size.
    const std::vector<DecodedPicture> expected = DecodePicturesAtSize(*stream, test.layout, test.width, test.height);
    ASSERT_EQ(pictures.size(), expected.size());
    ASSERT_FALSE(pictures.empty());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // A picture has to fill the negotiated size exactly. The earlier check that both lists are
        // equally long is what makes indexing the expected pictures valid here.
        ASSERT_EQ(pictures[i].bytes.size(), size);
        EXPECT_TRUE(pictures[i].bytes == expected[i].bytes) << "picture " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, OtherPictureSize, ::testing::ValuesIn(kResizeCases), NamedCase<ResizeCase>);

struct CodedSizeCase {
    const char* name;
    int width;  // declared by the input and output types; the stream codes 1024 x 768
    int height;
    // Whether pictures are expected at all; false means that the whole stream gives none.
    bool decoded;
};

// Up to 16 times the declared picture is decoded, both counted with 128
// pixels of padding each way; a header claiming far more than the stream
// declared (found by the MPEG-4 packet fuzzer: a 5 KB packet took seconds
// to decode and scale) is not decoded at all.
const CodedSizeCase kCodedSizeCases[] = {
    {"Within", 176, 144, true},
    {"FarAbove", 32, 24, false},
};

class CodedSize : public ::testing::TestWithParam<CodedSizeCase> {
protected:
    void SetUp() override { unsetVideoOutputs(); }
};

// With 128 added to each dimension the stream counts 1152 * 896 = 1,032,192 pixels. For 176 x 144
// the limit is 16 * 304 * 272 = 1,323,008, so it is decoded; for 32 x 24 it is 16 * 160 * 152 =
// 389,120, so it is not. Without the padding 176 x 144 would allow only 405,504 against 786,432
// coded, and the first case would fail, so changing either number can flip a case.
TEST_P(CodedSize, FarAboveTheDeclaredSizeIsNotDecoded) {
    const CodedSizeCase& test = GetParam();
    std::string why;
    // Under M4S2 the picture size is the bitstream's (MP4S takes the declared one).
    StreamSource source = MadeVideo("m4s2-1024x768.asf", "mpeg4", 1024, 768, "-tag:v M4S2");
    // A few packets are enough to tell decoded from refused, and pictures of this size are slow to
    // encode and scale.
    source.maxPackets = 4;
    std::optional<DemuxedStream> stream = Open(source, why);
    if (!stream) QEL_MEDIA_MISSING() << why;
    stream->parameters->width = test.width;
    stream->parameters->height = test.height;
    DecoderObject object(CLSID_Mpeg4sDecoderObject);
    ASSERT_EQ(object->SetInputType(0, InputTypeOf(*stream->parameters, MakeFourCC("M4S2")).Get(), 0), S_OK);
    ASSERT_EQ(object->SetOutputType(0, PictureOutputType(Layout::Yv12, test.width, test.height).Get(), 0), S_OK);
    const DWORD size = static_cast<DWORD>(PictureBytes(Layout::Yv12, test.width, test.height));
    const std::vector<ObjectOutput> pictures = FeedAndFetch(object.Get(), *stream, 0, stream->packets.size(), size);
    if (test.decoded) {
        EXPECT_FALSE(pictures.empty());
        // Only the number of pictures is compared here; their content after scaling is the
        // business of OtherPictureSize.
        EXPECT_EQ(pictures.size(), DecodePicturesAtSize(*stream, Layout::Yv12, test.width, test.height).size());
    } else {
        EXPECT_TRUE(pictures.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CodedSize, ::testing::ValuesIn(kCodedSizeCases), NamedCase<CodedSizeCase>);

struct FlushCase {
    const char* name;
    RoutedStream routed;
};

const FlushCase kFlushCases[] = {{"Wmv2", kWmv2}, {"Mpeg4WithBFrames", kBFrames}, {"Wma2", kWma2}};

class Flush : public ::testing::TestWithParam<FlushCase> {
protected:
    void SetUp() override { unsetVideoOutputs(); }
};

// Output is left waiting mid-stream, flushed, and decoding goes on from a
// later key packet as a fresh decode from there would.
TEST_P(Flush, DropsWaitingOutputAndRestartsAtKeyPacket) {
    std::string why;
    TypedObject typed = TypedObjectFor(GetParam().routed, Layout::Yv12, why);
    if (!typed.stream) QEL_MEDIA_MISSING() << why;
    IMediaObject* object = typed.object->Get();
    const std::vector<DemuxedPacket>& packets = typed.stream->packets;
    // Enough packets to be in mid-stream, with their output fetched. The assertion below makes
    // sure that packets remain for the output left waiting and for the restart.
    constexpr std::size_t kFedBefore = 6;
    ASSERT_GT(packets.size(), kFedBefore + 2);
    FeedAndFetch(object, *typed.stream, 0, kFedBefore, typed.outputSize);
    // From here packets are fed without fetching, until the object refuses input because output
    // waits. Afterwards fed is the index of the first packet the object has not taken.
    std::size_t fed = kFedBefore;
    while (fed < packets.size() && InputStatus(object) != 0) FeedOne(object, packets[fed++]);
    ASSERT_EQ(InputStatus(object), 0u) << "no output waiting";
    // Offered only to show that input really is blocked. It is refused, so the object has seen
    // nothing of this packet.
    ASSERT_EQ(FeedOne(object, packets[fed]), DMO_E_NOTACCEPTING);

    EXPECT_EQ(object->Flush(), S_OK);
    // Flush must both drop the waiting output and open the input again. The types stay set, since
    // decoding goes on below without setting them anew.
    EXPECT_EQ(InputStatus(object), DMO_INPUT_STATUSF_ACCEPT_DATA);
    ObjectOutput output;
    EXPECT_EQ(FetchOne(object, typed.outputSize, output), S_FALSE);

    // The search begins beyond the refused packet, which leaves a gap in the stream. It stops at a
    // key packet because other pictures refer to earlier ones that the flushed decoder no longer
    // has.
    std::size_t restart = fed + 1;
    while (restart < packets.size() && !packets[restart].keyFrame) ++restart;
    ASSERT_LT(restart, packets.size()) << "no later key packet";
    const std::vector<ObjectOutput> after =
        FeedAndFetch(object, *typed.stream, restart, packets.size(), typed.outputSize);
    if (typed.stream->parameters->codec_type == AVMEDIA_TYPE_VIDEO) {
        // The reference starts at the same packet with no earlier history. Anything left over from
        // before the flush, such as a held B-frame or a reference picture, would show as an extra
        // or a different picture.
        const std::vector<DecodedPicture> expected = DecodePicturesDirectly(*typed.stream, Layout::Yv12, restart);
        ASSERT_EQ(after.size(), expected.size());
        ASSERT_FALSE(after.empty());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_TRUE(after[i].bytes == expected[i].bytes) << "picture " << i;
            // Times are compared as well, because a timestamp queued before the flush could
            // otherwise be attached to a picture decoded after it.
            EXPECT_EQ(after[i].timestamp, expected[i].timestamp) << "picture " << i;
        }
    } else {
        const DecodedPcm expected = DecodePcmDirectly(*typed.stream, restart);
        std::vector<std::uint8_t> pcm;
        for (const ObjectOutput& block : after) pcm.insert(pcm.end(), block.bytes.begin(), block.bytes.end());
        ASSERT_FALSE(pcm.empty());
        // Audio is compared as one run of bytes, so samples carried over from before the flush
        // would shift or alter it.
        EXPECT_TRUE(pcm == expected.Bytes()) << pcm.size() << " bytes against " << expected.samples.size() * 2;
        ExpectPcmTimes(after, expected, *typed.stream, restart);
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, Flush, ::testing::ValuesIn(kFlushCases), NamedCase<FlushCase>);

// libavcodec takes an empty packet as the end of the stream and then fails
// every later one; the objects must not pass it on.
TEST(EmptyPacket, ChangesNothing) {
    std::string why;
    TypedObject typed = TypedObjectFor(kWmv2, Layout::Yv12, why);
    if (!typed.stream) QEL_MEDIA_MISSING() << why;
    DemuxedStream withEmpty;
    // The second stream gets parameters of its own by copying, since typed.stream keeps and frees
    // the originals.
    withEmpty.parameters.reset(avcodec_parameters_alloc());
    avcodec_parameters_copy(withEmpty.parameters.get(), typed.stream->parameters.get());
    for (const DemuxedPacket& packet : typed.stream->packets) {
        // An empty packet goes before each real one, the very first included. It has the real
        // packet's time and is marked as a key packet, so only its missing bytes tell it apart.
        withEmpty.packets.push_back({{}, packet.timestamp, true});
        withEmpty.packets.push_back(packet);
    }
    // The reference decodes the stream without the empty packets: the pictures must be the same in
    // number and content as if those had never been sent.
    const std::vector<DecodedPicture> expected = DecodePicturesDirectly(*typed.stream, Layout::Yv12);
    const std::vector<ObjectOutput> pictures =
        FeedAndFetch(typed.object->Get(), withEmpty, 0, withEmpty.packets.size(), typed.outputSize);
    ASSERT_EQ(pictures.size(), expected.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) EXPECT_TRUE(pictures[i].bytes == expected[i].bytes) << i;
}

struct UntimedCase {
    const char* name;
    DWORD flags;
    // In units of 100 nanoseconds, so 400'000 is 40 milliseconds.
    REFERENCE_TIME timestamp;
    bool stamped;  // the output carries a time
};

// As with the platform's objects, a time counts without
// DMO_INPUT_DATA_BUFFERF_TIME too; only the plug-in's -1 marks an absent
// one, and then the output carries no time either.
const UntimedCase kUntimedCases[] = {{"NoTimeFlag", DMO_INPUT_DATA_BUFFERF_SYNCPOINT, 400'000, true},
                                     {"AbsentTime", kPluginInputFlags, -1, false}};

class UntimedPackets : public ::testing::TestWithParam<UntimedCase> {};

TEST_P(UntimedPackets, StampOutputOnlyWithATime) {
    // One video and one audio stream, because pictures and PCM blocks both have to follow the
    // rule.
    for (const RoutedStream& routed : {kWmv2, kWma2}) {
        std::string why;
        TypedObject typed = TypedObjectFor(routed, Layout::Yv12, why);
        if (!typed.stream) QEL_MEDIA_MISSING() << why;
        IMediaObject* object = typed.object->Get();
        std::size_t outputs = 0;
        // Taken by value, so that the timestamp can be replaced without changing the stream.
        for (DemuxedPacket packet : typed.stream->packets) {
            packet.timestamp = GetParam().timestamp;
            EXPECT_EQ(FeedOne(object, packet, GetParam().flags), S_OK);
            ObjectOutput output;
            // All output is fetched before the next packet. Otherwise that packet would be refused
            // with DMO_E_NOTACCEPTING and the S_OK expected above would fail.
            while (FetchOne(object, typed.outputSize, output) == S_OK) {
                EXPECT_EQ((output.status & DMO_OUTPUT_DATA_BUFFERF_TIME) != 0, GetParam().stamped);
                ++outputs;
            }
        }
        // Without this the test would pass for an object that gives no output, as the loop above
        // would check nothing.
        EXPECT_GT(outputs, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UntimedPackets, ::testing::ValuesIn(kUntimedCases), NamedCase<UntimedCase>);

// Times at the ends of the 64-bit range: every packet of the stream holds one
// frame, stamped here with the same time; the blocks of each frame (a small
// buffer splits it) are timed on from it, 44,100 samples a second rounded to
// the nearest unit, wrapping modulo 2^64 past the top instead of overflowing
// (the sanitizer build checks that nothing overflows on the way).
TEST(ExtremeTimes, AreCountedOnAndWrapPastTheTop) {
    constexpr std::uint64_t kRate = 44100, kBytesPerSample = 4;  // kWma2: stereo s16
    // The first start lies so near the top that the second block already passes it; the second
    // start is at the bottom, where counting on stays in range. Neither is -1, which would mean no
    // time.
    for (const REFERENCE_TIME start : {INT64_MAX - 1000, INT64_MIN + 1}) {
        std::string why;
        TypedObject typed = TypedObjectFor(kWma2, Layout::Yv12, why);
        if (!typed.stream) QEL_MEDIA_MISSING() << why;
        IMediaObject* object = typed.object->Get();
        std::size_t blocks = 0;
        for (DemuxedPacket packet : typed.stream->packets) {
            packet.timestamp = start;
            EXPECT_EQ(FeedOne(object, packet), S_OK);
            // Starts again at 0 with each packet, because every packet is stamped with the same
            // start and holds one frame.
            std::uint64_t samples = 0;  // of the frame, before the block
            ObjectOutput output;
            // A room of 1024 bytes holds 256 stereo sample frames, so a frame of 2048 comes out in
            // several blocks, each with a time of its own.
            while (FetchOne(object, 1024, output) == S_OK) {
                ASSERT_NE(output.status & DMO_OUTPUT_DATA_BUFFERF_TIME, 0u);
                // Adding half the rate before dividing rounds to the nearest unit. For the second
                // block this is (256 * 10,000,000 + 22050) / 44100 = 58050, where plain division
                // would give 58049.
                const std::uint64_t offset = (samples * 10'000'000 + kRate / 2) / kRate;
                // The sum is made unsigned, where wrapping is defined; a signed sum would
                // overflow. From INT64_MAX - 1000 an offset of 58050 lands 57050 past the top,
                // which reads as INT64_MIN + 57049.
                EXPECT_EQ(output.timestamp, static_cast<REFERENCE_TIME>(static_cast<std::uint64_t>(start) + offset))
                    << "start " << start << ", " << samples << " samples on";
                samples += output.bytes.size() / kBytesPerSample;
                ++blocks;
            }
        }
        EXPECT_GT(blocks, 0u);
    }
}

struct Damage {
    const char* name;
    // Changes the packet in place. The packet must not be empty, since one of the damages takes a
    // remainder by its size. A plain function pointer is enough because the lambdas capture
    // nothing.
    void (*apply)(std::vector<std::uint8_t>& bytes, std::mt19937& random);
};

// None of these leaves a packet empty, which would test a different rule: halving rounds up, so 5
// bytes become 3 and 1 byte stays 1.
const Damage kDamages[] = {
    {"FlippedBits",
     [](std::vector<std::uint8_t>& bytes, std::mt19937& random) {
         // About one flip for every 16 bytes and at least one for a short packet: 160 bytes get
         // 11. The same bit may be drawn twice, which restores it.
         for (std::size_t i = 0; i < bytes.size() / 16 + 1; ++i) bytes[random() % bytes.size()] ^= 1u << (random() % 8);
     }},
    {"Truncated", [](std::vector<std::uint8_t>& bytes, std::mt19937&) { bytes.resize((bytes.size() + 1) / 2); }},
    {"OneByte", [](std::vector<std::uint8_t>& bytes, std::mt19937&) { bytes.resize(1); }},
    {"Garbage",
     [](std::vector<std::uint8_t>& bytes, std::mt19937& random) {
         // The length stays as it was, so only the content is wrong.
         for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
     }},
};

// Each stream here is run with each damage, so a new entry adds one case for every entry of
// kDamages.
const RoutedStream kDamagedStreams[] = {
    kOddPictures,
    kWmv2,
    kBFrames,
    {MadeVideo("wmv1-176x144.asf", "wmv1", 176, 144), MakeFourCC("WMV1"), CLSID_WmvDecoderObject},
    {MadeVideo("msmpeg4v3-177x145.avi", "msmpeg4", 177, 145), MakeFourCC("MP43"), CLSID_MsMpeg43DecoderObject},
    kWma1,
    kWma2,
    {SharedStream("wmv3-main-768x576-wma2.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_WMV3, 30), MakeFourCC("WMV3"),
     CLSID_WmvDecoderObject},
    {SharedStream("vc1-advanced-384x384.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_VC1), MakeFourCC("WVC1"),
     CLSID_WmvDecoderObject},
    {SharedStream("mss2-1600x900-wma2-22k.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_MSS2, 10), MakeFourCC("MSS2"),
     CLSID_ScreenDecoderObject},
    {SharedStream("wmapro-44k-stereo.wma", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMAPRO), 0x0162, CLSID_WmaDecoderObject},
    {SharedStream("wmalossless-44k-stereo.wma", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMALOSSLESS), 0x0163,
     CLSID_WmaDecoderObject},
    {SharedStream("wmavoice-22k-mono.wma", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMAVOICE), 0x000A,
     CLSID_SpeechDecoderObject},
};

class DamagedPackets : public ::testing::TestWithParam<std::tuple<RoutedStream, Damage>> {
protected:
    void SetUp() override { unsetVideoOutputs(); }
};

// Every other packet damaged (the first stays whole, so decoding starts):
// errors are skipped as a direct decode skips them, and nothing crashes or
// writes past a buffer.
TEST_P(DamagedPackets, SkippedLikeDirectDecode) {
    const auto& [routed, damage] = GetParam();
    std::string why;
    TypedObject typed = TypedObjectFor(routed, Layout::Yv12, why);
    if (!typed.stream) QEL_MEDIA_MISSING() << why;
    // A fixed seed gives the same damage on every run, so a failure can be repeated. The standard
    // fixes the output of mt19937, so this holds across libraries too.
    std::mt19937 random(20240229);
    // The damage is done to the stream itself, before either decode, so the object and the
    // reference read the same damaged bytes.
    for (std::size_t i = 1; i < typed.stream->packets.size(); i += 2)
        damage.apply(typed.stream->packets[i].bytes, random);

    const std::vector<ObjectOutput> outputs =
        FeedAndFetch(typed.object->Get(), *typed.stream, 0, typed.stream->packets.size(), typed.outputSize);
    std::vector<std::uint8_t> ours;
    for (const ObjectOutput& output : outputs) ours.insert(ours.end(), output.bytes.begin(), output.bytes.end());
    std::vector<std::uint8_t> direct;
    if (typed.stream->parameters->codec_type == AVMEDIA_TYPE_VIDEO) {
        // Even a picture decoded from damaged data has to fill the negotiated size exactly,
        // neither cut short nor longer.
        for (const ObjectOutput& output : outputs) EXPECT_EQ(output.bytes.size(), typed.outputSize);
        for (const DecodedPicture& picture : DecodePicturesDirectly(*typed.stream, Layout::Yv12))
            direct.insert(direct.end(), picture.bytes.begin(), picture.bytes.end());
    } else {
        direct = DecodePcmDirectly(*typed.stream).Bytes();
    }
    // Everything is joined before comparing, so a packet skipped by only one side shows as a
    // difference in length or content.
    EXPECT_TRUE(ours == direct) << ours.size() << " bytes against " << direct.size();
}

// The damage is part of the name because each stream occurs once for every damage.
std::string DamageCaseName(const ::testing::TestParamInfo<std::tuple<RoutedStream, Damage>>& info) {
    const auto& [routed, damage] = info.param;
    return CaseName(routed.source.name + "_" + damage.name);
}

INSTANTIATE_TEST_SUITE_P(Streams, DamagedPackets,
                         ::testing::Combine(::testing::ValuesIn(kDamagedStreams), ::testing::ValuesIn(kDamages)),
                         DamageCaseName);

}  // namespace
