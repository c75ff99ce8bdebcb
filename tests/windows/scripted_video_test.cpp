// Video set-up, negotiation, feeding and fetching on the real DLL with the real
// COM runtime, against the scripted decoder object.
#include <cstring>
#include <string>

#include "tests/support/x87_state.h"
#include "tests/windows/expected_planes.h"
#include "tests/windows/scripted_decoder_fixture.h"

namespace {

// Rounds up, so an odd size keeps a chroma sample for its last column or row: 5 gives 3, and 6
// gives 3 too.
int Half(int size) { return (size + 1) / 2; }

// Reads the rows as one run, which is right only when the plane's stride equals the width passed
// in.
std::vector<std::uint8_t> Plane(const std::uint8_t* start, int width, int height) {
    return {start, start + static_cast<std::size_t>(width) * height};
}

// The luma stride serves as the width, and a negative height counts by its magnitude. A 5x3
// picture compares 15 luma bytes and 3 x 2 = 6 bytes for each chroma plane.
void ExpectPlanes(const VideoOutputInfo& video, const ExpectedPlanes& expected) {
    const int w = video.strideY, h = video.height < 0 ? -video.height : video.height;
    EXPECT_EQ(Plane(video.planeY, w, h), expected.y) << "luma";
    EXPECT_EQ(Plane(video.planeU, Half(w), Half(h)), expected.u) << "Cb";
    EXPECT_EQ(Plane(video.planeV, Half(w), Half(h)), expected.v) << "Cr";
}

// One negotiation outcome and the picture that goes with it. The expected bitCount and compression
// are those of the output format finally accepted.
struct PictureCase {
    const char* name;
    GUID subtype;  // the only output subtype the decoder object accepts
    int width, height;
    int attempts;  // SetOutputType calls: YV12 is offered first, then YUY2, then RGB24
    int bitCount;
    std::uint32_t compression;
};

// Bytes of one picture as the decoder object delivers it in the subtype.
std::size_t PackedSize(const PictureCase& c) {
    // 5x3 gives 15 luma bytes plus twice 3 x 2 chroma bytes, 27 in all.
    if (c.subtype == MEDIASUBTYPE_YV12) return c.width * c.height + 2 * Half(c.width) * Half(c.height);
    // Four bytes hold two pixels, so an odd width pays for a full pair: 5x3 takes 4 x 3 x 3 = 36
    // bytes.
    if (c.subtype == MEDIASUBTYPE_YUY2) return 4 * Half(c.width) * c.height;
    // Each row is padded to a multiple of four bytes: 5 pixels are 15 bytes, stored as 16, so 5x4
    // takes 64.
    return (3 * c.width + 3) / 4 * 4 * c.height;
}

// The size announced in the output type, from the signed 32-bit formulas.
std::int32_t AnnouncedSize(const PictureCase& c) {
    // Differs from PackedSize at odd widths: 5x3 announces (5 + 6) x 3 = 33 bytes, though 36 are
    // delivered. At 6x4 both give 48.
    if (c.subtype == MEDIASUBTYPE_YUY2) return (c.width + 2 * Half(c.width)) * c.height;
    return static_cast<std::int32_t>(PackedSize(c));
}

ExpectedPlanes ExpectedFor(const PictureCase& c, const std::vector<std::uint8_t>& bytes) {
    if (c.subtype == MEDIASUBTYPE_YV12) return PlanesFromYv12(bytes, c.width, c.height);
    if (c.subtype == MEDIASUBTYPE_YUY2) return PlanesFromYuy2(bytes, c.width, c.height);
    return PlanesFromRgb24(bytes, c.width, c.height);
}

// The characters of each code, read from the lowest byte up.
constexpr std::uint32_t kYv12 = 0x32315659, kYuy2 = 0x32595559;

class ScriptedPictureTest : public ScriptedDecoderTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ScriptedPictureTest, NegotiatesTheFormatAndDeliversPlanarPictures) {
    const PictureCase& c = GetParam();
    // With a single subtype accepted, the decoder has to go through its offers in order until it
    // reaches this one.
    Accept({c.subtype});
    const std::vector<std::uint8_t> first = PatternBytes(PackedSize(c), 1), second = PatternBytes(PackedSize(c), 2);
    Deliver(first, 400000);
    Deliver(second, 800000);
    ASSERT_NE(Open(VideoStream(c.width, c.height)), nullptr);

    ASSERT_EQ(record().outputTypeAttempts, c.attempts);
    const GUID order[] = {MEDIASUBTYPE_YV12, MEDIASUBTYPE_YUY2, MEDIASUBTYPE_RGB24};
    // Refused offers are recorded too, so an RGB24 case shows all three subtypes, ending with the
    // accepted one.
    for (int i = 0; i < c.attempts; ++i) EXPECT_TRUE(record().attemptedOutputs[i] == order[i]) << "attempt " << i;
    const DMO_MEDIA_TYPE& type = record().outputType.type;
    EXPECT_TRUE(type.majortype == MEDIATYPE_Video && type.subtype == c.subtype && type.formattype == FORMAT_VideoInfo);
    EXPECT_EQ(type.lSampleSize, static_cast<ULONG>(AnnouncedSize(c)));
    VIDEOINFOHEADER format;
    // Copied out because the recorded format is a plain byte array, with no promise of the
    // header's alignment.
    std::memcpy(&format, record().outputType.format, sizeof(format));
    EXPECT_EQ(format.bmiHeader.biBitCount, c.bitCount);
    EXPECT_EQ(format.bmiHeader.biCompression, c.compression);
    EXPECT_EQ(format.bmiHeader.biSizeImage, static_cast<DWORD>(AnnouncedSize(c)));

    // The two pictures have different bytes and stamps, so a fetch that repeated the first one
    // would fail on the second pass.
    for (const auto& [bytes, timestamp] : {std::pair{&first, 400000}, std::pair{&second, 800000}}) {
        const OutputInfo* output = Fetch();
        ASSERT_NE(output, nullptr);
        const VideoOutputInfo& video = output->video;
        EXPECT_EQ(video.kind, 2);
        EXPECT_EQ(video.videoCodeA, 1);
        EXPECT_EQ(video.videoCodeB, 2);
        EXPECT_EQ(video.width, c.width);
        EXPECT_EQ(video.height, c.height);
        EXPECT_EQ(video.strideY, c.width);
        EXPECT_EQ(video.strideU, Half(c.width));
        EXPECT_EQ(video.strideV, Half(c.width));
        EXPECT_EQ(video.pictureFlag, 1);
        EXPECT_EQ(video.timestamp, timestamp);
        EXPECT_EQ(video.timestampCopy, timestamp);
        // YV12 goes straight into the planes; packed pictures into a buffer of
        // their own, whole rows of the packed layout.
        if (c.subtype == MEDIASUBTYPE_YV12) {
            EXPECT_EQ(record().outputData, video.planeY);
        } else {
            EXPECT_NE(record().outputData, video.planeY);
        }
        // The capacity must follow the delivered layout, not the announced size. For YUY2 at 5x3
        // it is 36, not 33; a smaller buffer would make the object cut the last row.
        EXPECT_EQ(record().outputMaxLength, PackedSize(c));
        ExpectPlanes(video, ExpectedFor(c, *bytes));
    }
    EXPECT_EQ(Fetch(), nullptr) << "S_FALSE from the decoder object is no output";
    // Two pictures and the call that found none: each Fetch led to exactly one ProcessOutput.
    EXPECT_EQ(record().outputCalls, 3);
}

// Odd widths and heights exercise the chroma rounding, and RGB24 widths such as 5 and 67 the row
// padding. The attempt count is 1, 2 or 3 by subtype. The names become part of the test names, so
// they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, ScriptedPictureTest,
    ::testing::Values(PictureCase{"Yv12_6x4", MEDIASUBTYPE_YV12, 6, 4, 1, 12, kYv12},
                      PictureCase{"Yv12_5x3", MEDIASUBTYPE_YV12, 5, 3, 1, 12, kYv12},
                      PictureCase{"Yuy2_6x4", MEDIASUBTYPE_YUY2, 6, 4, 2, 16, kYuy2},
                      PictureCase{"Yuy2_5x3", MEDIASUBTYPE_YUY2, 5, 3, 2, 16, kYuy2},
                      PictureCase{"Rgb24_6x4", MEDIASUBTYPE_RGB24, 6, 4, 3, 24, 0},
                      PictureCase{"Rgb24_5x4", MEDIASUBTYPE_RGB24, 5, 4, 3, 24, 0},
                      PictureCase{"Rgb24_4x3", MEDIASUBTYPE_RGB24, 4, 3, 3, 24, 0},
                      // Wide enough for the conversions' vector paths.
                      PictureCase{"Yuy2_67x33", MEDIASUBTYPE_YUY2, 67, 33, 2, 16, kYuy2},
                      PictureCase{"Rgb24_70x33", MEDIASUBTYPE_RGB24, 70, 33, 3, 24, 0},
                      PictureCase{"Rgb24_67x32", MEDIASUBTYPE_RGB24, 67, 32, 3, 24, 0}),
    [](const ::testing::TestParamInfo<PictureCase>& param) { return std::string(param.param.name); });

TEST_F(ScriptedDecoderTest, SetUpFailsCleanlyWhenEveryOutputFormatIsRefused) {
    Accept({});
    EXPECT_EQ(Open(VideoStream(320, 240)), nullptr);
    EXPECT_EQ(record().outputTypeAttempts, 3);
    // Checked here and not left to TearDown, because a failed create returns no handle through
    // which the object could be released later.
    EXPECT_EQ(objectsAlive(), 0);
}

TEST_F(ScriptedDecoderTest, VideoInputTypeCarriesTheStreamAndItsCodecPrivateBytes) {
    const std::uint8_t codecPrivate[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    ExtraInfo extra{};
    extra.data = codecPrivate;
    extra.size = sizeof(codecPrivate);
    // The negative height must reach the input type with its sign, in both the target rectangle
    // and the bitmap header.
    StreamInfo stream = VideoStream(320, -240);
    stream.xPelsPerMeter = 2835;
    ASSERT_NE(Open(stream, &extra), nullptr);

    ASSERT_EQ(record().inputTypesSet, 1);
    const DMO_MEDIA_TYPE& type = record().inputType.type;
    EXPECT_TRUE(type.majortype == MEDIATYPE_Video && type.formattype == FORMAT_VideoInfo);
    EXPECT_TRUE(type.subtype == MakeBaseSubtype(MakeFourCC("MSS1")));
    EXPECT_EQ(type.bFixedSizeSamples, 0);
    EXPECT_EQ(type.bTemporalCompression, 1);
    // 88 bytes of VIDEOINFOHEADER plus 10 private bytes, which therefore start at offset 88.
    // biSize below counts them as well: 40 + 10 = 50.
    EXPECT_EQ(type.cbFormat, 98u);
    VIDEOINFOHEADER format;
    std::memcpy(&format, record().inputType.format, sizeof(format));
    EXPECT_EQ(format.rcSource.right, 320);
    EXPECT_EQ(format.rcTarget.bottom, -240);
    EXPECT_EQ(format.dwBitRate, 800000u);
    // In units of 100 ns this is 40 ms a frame, or 25 frames a second.
    EXPECT_EQ(format.AvgTimePerFrame, 400000);
    EXPECT_EQ(format.bmiHeader.biSize, 50u);
    EXPECT_EQ(format.bmiHeader.biWidth, 320);
    EXPECT_EQ(format.bmiHeader.biHeight, -240);
    EXPECT_EQ(format.bmiHeader.biCompression, MakeFourCC("MSS1"));
    EXPECT_EQ(format.bmiHeader.biXPelsPerMeter, 2835);
    EXPECT_EQ(std::memcmp(record().inputType.format + 88, codecPrivate, sizeof(codecPrivate)), 0);
}

TEST_F(ScriptedDecoderTest, FeedHandsTheHostBytesOverInPlaceOrNotAtAll) {
    ASSERT_NE(Open(VideoStream(16, 16)), nullptr);
    std::uint8_t storage[116] = {};
    PacketInfo packet{};
    packet.buffer = storage;
    packet.offset = 16;
    // The length counts from the start of the buffer, not from the offset, so the payload is 116 -
    // 16 = 100 bytes.
    packet.length = 116;
    packet.timestamp = 1234567;
    EXPECT_EQ(Feed(packet), 100);
    EXPECT_EQ(record().packets, 1);
    // The same address, not just equal bytes: the payload is passed on without a copy.
    EXPECT_EQ(record().packetData, storage + 16);
    EXPECT_EQ(record().packetLength, 100u);
    EXPECT_EQ(record().packetMaxLength, 100u);
    // The sync point, time and time length flags together (1 + 2 + 4).
    EXPECT_EQ(record().packetFlags, 7u);
    EXPECT_EQ(record().packetTimestamp, 1234567);
    EXPECT_EQ(record().packetTimeLength, 0);

    script().acceptData = 0;
    packet.offset = 0;
    EXPECT_EQ(Feed(packet), 0) << "a decoder object that does not accept data is not given the packet";
    script().acceptData = 1;
    packet.offset = packet.length;
    EXPECT_EQ(Feed(packet), 0) << "an empty payload";
    // Still the one packet from above, so neither refused feed reached ProcessInput.
    EXPECT_EQ(record().packets, 1);
}

TEST_F(ScriptedDecoderTest, OutputCallRunsUnderTheFixedControlWordAndTheCallersComesBack) {
    // One 6x4 picture in YV12, which the fixture accepts by default: 24 + 12 = 36 bytes.
    const std::vector<std::uint8_t> picture = PatternBytes(6 * 4 * 3 / 2, 3);
    Deliver(picture, 0);
    ASSERT_NE(Open(VideoStream(6, 4)), nullptr);
    const std::uint16_t original = x87::ControlWord();
    // A delivered picture, then S_FALSE: the guard holds on both paths.
    for (const std::uint16_t callers : {std::uint16_t{0x027F}, std::uint16_t{0x0F7F}}) {
        x87::LoadControlWord(callers);
        // Raised on the caller's side so that the check for zero flags inside ProcessOutput has
        // something to detect.
        x87::RaiseInvalidOperation();
        const bool delivered = Fetch() != nullptr;
        const std::uint16_t after = x87::ControlWord(), flags = x87::ExceptionFlags();
        // The test's own x87 state is put back before the first expectation, so the checks do not
        // run under a changed control word.
        x87::LoadControlWord(original);
        x87::ClearExceptions();
        // Only one picture is scripted, so the first control word meets a delivery and the second
        // meets S_FALSE.
        EXPECT_EQ(delivered, callers == 0x027F);
        // The reserved bit is masked out so that the comparison does not depend on how it reads
        // back.
        EXPECT_EQ(record().controlWord & ~x87::kReservedSetBit, 0x133F) << "inside ProcessOutput";
        EXPECT_EQ(record().exceptionFlags, 0) << "flags are cleared on the way in";
        EXPECT_EQ(after, callers) << "the caller's control word comes back";
        EXPECT_EQ(flags, 0) << "the decoder object's exception flags do not come back";
    }
}

}  // namespace
