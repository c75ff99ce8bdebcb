// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Pictures in each output subtype, at sizes odd and even and wide enough for
// the conversions' vector paths, against planes computed independently of
// the plug-in's conversion routines (tests/support/expected_planes.h).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/decoder/scripted_decoder_fixture.h"
#include "tests/support/expected_planes.h"

namespace {

int Half(int size) { return (size + 1) / 2; }

std::vector<std::uint8_t> Plane(const std::uint8_t* start, int width, int height) {
    return {start, start + static_cast<std::size_t>(width) * height};
}

struct PictureCase {
    const char* name;
    GUID subtype;  // the only output subtype the decoder object accepts
    int width, height;
};

// Bytes of one picture as the decoder object delivers it in the subtype.
std::size_t PackedSize(const PictureCase& c) {
    if (c.subtype == MEDIASUBTYPE_YV12) return c.width * c.height + 2 * Half(c.width) * Half(c.height);
    if (c.subtype == MEDIASUBTYPE_YUY2) return 4 * Half(c.width) * c.height;
    return (3 * c.width + 3) / 4 * 4 * c.height;
}

ExpectedPlanes ExpectedFor(const PictureCase& c, const std::vector<std::uint8_t>& bytes) {
    if (c.subtype == MEDIASUBTYPE_YV12) return PlanesFromYv12(bytes, c.width, c.height);
    if (c.subtype == MEDIASUBTYPE_YUY2) return PlanesFromYuy2(bytes, c.width, c.height);
    return PlanesFromRgb24(bytes, c.width, c.height);
}

class ScriptedPictureTest : public ScriptedDecoderFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ScriptedPictureTest, DeliversPlanarPictures) {
    const PictureCase& c = GetParam();
    m_video.script.acceptedOutputs = {c.subtype};
    const std::vector<BYTE> first = PatternBytes(PackedSize(c), 1), second = PatternBytes(PackedSize(c), 2);
    m_video.script.outputs = {{S_OK, first, true, 400000}, {S_OK, second, true, 800000}};
    const DecoderHandle decoder = Create(VideoStream(MakeFourCC("wmv3"), c.width, c.height));
    ASSERT_NE(decoder, nullptr);

    for (const auto& [bytes, timestamp] : {std::pair{&first, 400000}, std::pair{&second, 800000}}) {
        const OutputInfo* output = Fetch(decoder);
        ASSERT_NE(output, nullptr);
        const VideoOutputInfo& video = output->video;
        ExpectVideoRecordOfSize(video, c.width, c.height);
        EXPECT_EQ(video.pictureFlag, 1);
        EXPECT_EQ(video.timestamp, timestamp);
        EXPECT_EQ(video.timestampCopy, timestamp);
        // YV12 goes straight into the planes; packed pictures into a buffer of
        // their own, whole rows of the packed layout.
        const MediaObjectCall* call = m_video.record.Last("ProcessOutput");
        if (c.subtype == MEDIASUBTYPE_YV12) {
            EXPECT_EQ(call->bufferData, video.planeY);
        } else {
            EXPECT_NE(call->bufferData, video.planeY);
        }
        EXPECT_EQ(call->bufferMaxLength, PackedSize(c));
        const ExpectedPlanes expected = ExpectedFor(c, *bytes);
        EXPECT_EQ(Plane(video.planeY, c.width, c.height), expected.y) << "luma";
        EXPECT_EQ(Plane(video.planeU, Half(c.width), Half(c.height)), expected.u) << "Cb";
        EXPECT_EQ(Plane(video.planeV, Half(c.width), Half(c.height)), expected.v) << "Cr";
    }
    EXPECT_EQ(Fetch(decoder), nullptr) << "S_FALSE from the decoder object is no output";
    EXPECT_EQ(CallCount(m_video, "ProcessOutput"), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ScriptedPictureTest,
    ::testing::Values(PictureCase{"Yv12_6x4", MEDIASUBTYPE_YV12, 6, 4}, PictureCase{"Yv12_5x3", MEDIASUBTYPE_YV12, 5, 3},
                      PictureCase{"Yuy2_6x4", MEDIASUBTYPE_YUY2, 6, 4}, PictureCase{"Yuy2_5x3", MEDIASUBTYPE_YUY2, 5, 3},
                      PictureCase{"Rgb24_6x4", MEDIASUBTYPE_RGB24, 6, 4},
                      PictureCase{"Rgb24_5x4", MEDIASUBTYPE_RGB24, 5, 4},
                      PictureCase{"Rgb24_4x3", MEDIASUBTYPE_RGB24, 4, 3},
                      // Wide enough for the conversions' vector paths.
                      PictureCase{"Yuy2_67x33", MEDIASUBTYPE_YUY2, 67, 33},
                      PictureCase{"Rgb24_70x33", MEDIASUBTYPE_RGB24, 70, 33},
                      PictureCase{"Rgb24_67x32", MEDIASUBTYPE_RGB24, 67, 32}),
    [](const ::testing::TestParamInfo<PictureCase>& param) { return std::string(param.param.name); });

}  // namespace
