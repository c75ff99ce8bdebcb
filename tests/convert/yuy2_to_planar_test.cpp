// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/convert/yuy2_to_planar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/convert/guarded_planes.h"
#include "tests/convert/source_layouts.h"

namespace {

// Checks Yuy2ToPlanar, which copies samples out of packed rows without any arithmetic, so expected
// values can be named by their source offset. The tests go through Convert, except the one that
// passes a null source. Results are compared with guarded planes built from the same seed. Where a
// test makes two passes, it inverts the source bytes that must not be read after the first and
// expects the second to give the same planes.
void Convert(const std::vector<std::uint8_t>& source, PlanarPicture& planes, std::int32_t width, std::int32_t height,
             std::int32_t sourceStride) {
    // The conversion takes a single chroma stride. If the two differ, only this helper returns,
    // and the planes are left as they were.
    ASSERT_EQ(planes.u.stride(), planes.v.stride());
    Yuy2ToPlanar(source.data(), planes.y.data(), planes.y.stride(), planes.u.data(), planes.v.data(), planes.u.stride(),
                 width, height, sourceStride);
}

// Samples and bytes named by their offset in the source, whose byte i holds i;
// the source holds height * sourceStride bytes.
struct PictureCase {
    const char* name;
    std::int32_t width, height, sourceStride;
    std::vector<int> luma, cb, cr;
    // Offsets of the bytes the conversion must not use: the chroma of odd rows, row padding and
    // the spare luma place of an odd width.
    std::vector<int> unread;
};
void PrintTo(const PictureCase& test, std::ostream* out) { *out << test.name; }

class Yuy2PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Yuy2PictureTest, CopiesLumaAndTheChromaOfEvenRows) {
    const PictureCase& test = GetParam();
    const std::int32_t chromaWidth = (test.width + 1) / 2;
    std::vector<std::uint8_t> source(static_cast<std::size_t>(test.height * test.sourceStride));
    // The largest case has 4 * 12 = 48 bytes, so no value wraps at 256 and each byte still equals
    // its offset.
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i);
    PlanarPicture expected(test.width, test.height, test.width, chromaWidth, chromaWidth);
    expected.y.Fill(test.luma);
    expected.u.Fill(test.cb);
    expected.v.Fill(test.cr);
    for (int poisoned = 0; poisoned < 2; ++poisoned) {
        PlanarPicture actual(test.width, test.height, test.width, chromaWidth, chromaWidth);
        Convert(source, actual, test.width, test.height, test.sourceStride);
        EXPECT_TRUE(SamePlanes(actual, expected)) << (poisoned ? "unread bytes poisoned" : "");
        // This takes effect in the second pass, which is compared with the same expected planes.
        // The inversion after that pass has no further use.
        for (int offset : test.unread) source[offset] ^= 0xFF;
    }
}

// PaddedStride shows how the offsets come about: with stride 7, row 1 starts at byte 7 and has
// luma at 7 and 9, while row 2 starts at 14 and has luma at 14 and 16, Cb at 15 and Cr at 17. Row
// 1 is odd, so its chroma bytes 8 and 10 are listed as unread, along with the padding bytes 4 to
// 6, 11 to 13 and 18 to 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, Yuy2PictureTest,
    ::testing::Values(
        PictureCase{"FourByTwo", 4, 2, 8, {0, 2, 4, 6, 8, 10, 12, 14}, {1, 5}, {3, 7}, {9, 11, 13, 15}},
        PictureCase{"FourByThreeTakesTheLastChromaRowFromTheLastRow",
                    4,
                    3,
                    8,
                    {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22},
                    {1, 5, 17, 21},
                    {3, 7, 19, 23},
                    {9, 11, 13, 15}},
        PictureCase{"SixByFour",
                    6,
                    4,
                    12,
                    {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46},
                    {1, 5, 9, 25, 29, 33},
                    {3, 7, 11, 27, 31, 35},
                    {13, 15, 17, 19, 21, 23, 37, 39, 41, 43, 45, 47}},
        PictureCase{"TwoByFour", 2, 4, 4, {0, 2, 4, 6, 8, 10, 12, 14}, {1, 9}, {3, 11}, {5, 7, 13, 15}},
        // The last pixel of an odd width is the first of its own pair; the
        // pair's second luma place (byte 6) is unused.
        PictureCase{
            "ThreeByTwoEndsInAPairOfItsOwn", 3, 2, 8, {0, 2, 4, 8, 10, 12}, {1, 5}, {3, 7}, {6, 9, 11, 13, 14, 15}},
        PictureCase{"OneByOne", 1, 1, 4, {0}, {1}, {3}, {2}},
        PictureCase{
            "PaddedStride", 2, 3, 7, {0, 2, 7, 9, 14, 16}, {1, 15}, {3, 17}, {4, 5, 6, 8, 10, 11, 12, 13, 18, 19, 20}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Yuy2ToPlanarTest, CopiesExtremeValuesUnchanged) {
    // Row 0 has Cb 255 and Cr 0, row 1 the exact opposite. Taking chroma from row 1, or averaging
    // the rows, would therefore change the result.
    const std::vector<std::uint8_t> source = {0, 255, 255, 0, 255, 0, 0, 255};
    PlanarPicture actual(2, 2, 2, 1, 1), expected(2, 2, 2, 1, 1);
    expected.y.Fill({0, 255, 255, 0});
    expected.u.Fill({255});
    expected.v.Fill({0});
    Convert(source, actual, 2, 2, 4);
    EXPECT_TRUE(SamePlanes(actual, expected));
}

TEST(Yuy2ToPlanarTest, NonPositiveSizesTouchNothing) {
    // With a null source, reading even one byte would be an invalid access, so these sizes have to
    // be turned away before the first read.
    for (const auto& [width, height] : {std::pair{0, 0}, {0, 3}, {3, 0}, {-2, 2}, {2, -2}, {INT32_MIN, 1}}) {
        PlanarPicture actual(4, 4, 4, 2, 2);
        Yuy2ToPlanar(nullptr, actual.y.data(), 4, actual.u.data(), actual.v.data(), 2, width, height, 8);
        EXPECT_TRUE(SamePlanes(actual, PlanarPicture(4, 4, 4, 2, 2))) << width << "x" << height;
    }
}

// Random pictures of every size up to 33x33, padded strides, against a
// sample-by-sample reference; every byte the conversion must not read is then
// poisoned and the result must stay the same.
TEST(Yuy2ToPlanarTest, MatchesTheReferenceAtEverySize) {
    for (std::int32_t height = 1; height <= 33; ++height) {
        for (std::int32_t width = 1; width <= 33; ++width) {
            const std::uint32_t seed = static_cast<std::uint32_t>(height * 100 + width);
            // The stride adds 0, 2 or 4 bytes of padding to the whole pairs of a row.
            const std::int32_t sourceStride = Yuy2RowBytes(width) + 2 * (width % 3), chromaWidth = (width + 1) / 2;
            const std::int32_t strideY = width + height % 5, strideUV = chromaWidth + 2;
            // The buffer stops at the last byte that may be read. For 3x2 the stride is 8 and the
            // last row is odd, so it needs only its luma, up to byte 4: 8 + 5 = 13 bytes in all.
            std::vector<std::uint8_t> source = RandomBytes(Yuy2SourceSize(width, height, sourceStride), seed);
            const auto byte = [&](std::int32_t r, std::int32_t offset) { return source[r * sourceStride + offset]; };
            PlanarPicture expected(width, height, strideY, strideUV, strideUV, seed);
            for (std::int32_t r = 0; r < height; ++r) {
                for (std::int32_t c = 0; c < width; ++c) expected.y.at(r, c) = byte(r, 2 * c);
            }
            // Chroma comes from the upper row of each two, without averaging, so an odd height
            // takes its last chroma row from its last row.
            for (std::int32_t k = 0; 2 * k < height; ++k) {
                for (std::int32_t j = 0; 2 * j < width; ++j) {
                    // Each 4-byte pair holds luma, Cb, luma, Cr, which puts the chroma of pair j
                    // at 4 * j + 1 and 4 * j + 3.
                    expected.u.at(k, j) = byte(2 * k, 4 * j + 1);
                    expected.v.at(k, j) = byte(2 * k, 4 * j + 3);
                }
            }
            for (int poisoned = 0; poisoned < 2; ++poisoned) {
                PlanarPicture actual(width, height, strideY, strideUV, strideUV, seed);
                Convert(source, actual, width, height, sourceStride);
                ASSERT_TRUE(SamePlanes(actual, expected)) << width << "x" << height << (poisoned ? " poisoned" : "");
                for (std::size_t i = 0; i < source.size(); ++i) {
                    const std::int32_t r = static_cast<std::int32_t>(i) / sourceStride;
                    // The buffer index is split into row and offset because the answer depends on
                    // both: offset 1 is read in row 0 but not in row 1.
                    if (!Yuy2IsRead(r, static_cast<std::int32_t>(i) % sourceStride, width)) source[i] ^= 0xFF;
                }
            }
        }
    }
}

}  // namespace
