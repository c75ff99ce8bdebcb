// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/convert/rgb24_to_planar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/com/picture_sizes.h"
#include "tests/convert/guarded_planes.h"
#include "tests/convert/source_layouts.h"

namespace {

// Checks Rgb24ToPlanar on bottom-up RGB24 pictures, each time converting into guarded planes and
// comparing them with expected ones built from the same seed. Expected samples come from three
// places: values written out per case, the color table, and a slow per-pixel reference for random
// pictures. Small pictures are spelled as rows of color letters, which BottomUpSource turns into
// source bytes. The remaining tests cover greys, sizes of zero or less, and the stride calculation
// for very wide rows.
BITMAPINFOHEADER Header(std::int32_t width, std::int32_t height) {
    BITMAPINFOHEADER header{};
    header.biWidth = width;
    header.biHeight = height;
    return header;
}

// The three-decimal BT.601 coefficients at a scale of 2^14.
constexpr int Fixed(double coefficient) { return static_cast<int>(coefficient * 16384 + 0.5); }

struct Ycc {
    int y, cb, cr;
};

Ycc ReferencePixel(int r, int g, int b) {
    return {((Fixed(0.257) * r + Fixed(0.504) * g + Fixed(0.098) * b) >> 14) + 16,
            ((-Fixed(0.148) * r - Fixed(0.291) * g + Fixed(0.439) * b) >> 14) + 128,
            ((Fixed(0.439) * r - Fixed(0.368) * g - Fixed(0.071) * b) >> 14) + 128};
}

// Writes the expected samples of a bottom-up picture into `expected`, pixel by
// pixel: each chroma sample is the rounded-down mean over the pixels of its
// 2x2 group that exist.
void ReferenceConvert(const std::uint8_t* source, std::int32_t width, std::int32_t height, PlanarPicture& expected) {
    const auto pixel = [&](std::int32_t r, std::int32_t c) {
        // Picture row 0 is stored last, and each pixel's bytes are in the order blue, green, red,
        // so red is at index 2.
        const std::uint8_t* bgr = source + (height - 1 - r) * Rgb24Stride(width) + 3 * c;
        return ReferencePixel(bgr[2], bgr[1], bgr[0]);
    };
    for (std::int32_t r = 0; r < height; ++r) {
        for (std::int32_t c = 0; c < width; ++c) expected.y.at(r, c) = static_cast<std::uint8_t>(pixel(r, c).y);
    }
    // Testing 2 * k < height rather than k < height / 2 gives an odd height its last chroma row:
    // height 3 has k = 0 and 1.
    for (std::int32_t k = 0; 2 * k < height; ++k) {
        for (std::int32_t j = 0; 2 * j < width; ++j) {
            int cb = 0, cr = 0, count = 0;
            // The limits cut the group off at the right and bottom edges, leaving 4, 2 or 1
            // pixels. The group's first pixel is inside the picture, so count is at least 1 when
            // it divides.
            for (std::int32_t r = 2 * k; r < std::min(2 * k + 2, height); ++r) {
                for (std::int32_t c = 2 * j; c < std::min(2 * j + 2, width); ++c) {
                    cb += pixel(r, c).cb;
                    cr += pixel(r, c).cr;
                    ++count;
                }
            }
            // The mean is taken over finished chroma values, already shifted and offset by 128.
            // They are positive, so integer division rounds down: red beside blue gives Cb (90 +
            // 239) / 2 = 164.
            expected.u.at(k, j) = static_cast<std::uint8_t>(cb / count);
            expected.v.at(k, j) = static_cast<std::uint8_t>(cr / count);
        }
    }
}

// Pictures drawn with one letter per pixel, top row first.
struct Color {
    char letter;
    std::uint8_t r, g, b;
    int y, cb, cr;
};
// The samples are written out rather than computed, so they do not depend on ReferencePixel. Red's
// luma, for example, is (4211 * 255 >> 14) + 16 = 65 + 16 = 81. Letters must be unique, since they
// are both the lookup key and the test name.
constexpr Color kColors[] = {
    {'K', 0, 0, 0, 16, 128, 128},  {'W', 255, 255, 255, 235, 128, 128}, {'M', 128, 128, 128, 125, 128, 128},
    {'R', 255, 0, 0, 81, 90, 239}, {'G', 0, 255, 0, 144, 53, 34},       {'B', 0, 0, 255, 40, 239, 109},
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter.
void PrintTo(const Color& color, std::ostream* out) { *out << color.letter; }

// An unknown letter marks the test as failed but still returns black, so the caller gets a valid
// reference and can finish building the picture.
const Color& ColorOf(char letter) {
    for (const Color& color : kColors) {
        if (color.letter == letter) return color;
    }
    ADD_FAILURE() << "no color " << letter;
    return kColors[0];
}

// Bottom row first, rows padded to a multiple of 4 bytes with bytes that
// must not matter.
std::vector<std::uint8_t> BottomUpSource(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and no later row may be
    // shorter.
    const std::int32_t width = static_cast<std::int32_t>(rows[0].size()),
                       height = static_cast<std::int32_t>(rows.size());
    std::vector<std::uint8_t> source(static_cast<std::size_t>(Rgb24Stride(width) * height), 0xEE);
    for (std::int32_t r = 0; r < height; ++r) {
        for (std::int32_t c = 0; c < width; ++c) {
            const Color& color = ColorOf(rows[r][c]);
            // In a 2x2 picture the stride is (6 + 3) / 4 * 4 = 8, so the top right pixel starts at
            // byte 1 * 8 + 3 = 11. Bytes 6 and 7 of each row are never written here and keep 0xEE.
            std::uint8_t* bgr = &source[(height - 1 - r) * Rgb24Stride(width) + 3 * c];
            bgr[0] = color.b;
            bgr[1] = color.g;
            bgr[2] = color.r;
        }
    }
    return source;
}

// Samples are listed top row first: width * height for luma, and half of each size, rounded up,
// for cb and cr. Fill fails the test when a count does not match.
struct PictureCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int> luma, cb, cr;
};
void PrintTo(const PictureCase& test, std::ostream* out) { *out << test.name; }

class Rgb24PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Rgb24PictureTest, WritesTheSamplesOfEveryGroup) {
    const PictureCase& test = GetParam();
    const std::int32_t width = static_cast<std::int32_t>(test.rows[0].size());
    const std::int32_t height = static_cast<std::int32_t>(test.rows.size());
    const std::int32_t chromaWidth = (width + 1) / 2;
    const std::vector<std::uint8_t> source = BottomUpSource(test.rows);
    // The strides leave no row padding, so a write past the end of a row lands on the next row's
    // samples or on a guard byte. Both pictures take the default seed and start out identical.
    PlanarPicture actual(width, height, width, chromaWidth, chromaWidth);
    PlanarPicture expected(width, height, width, chromaWidth, chromaWidth);
    expected.y.Fill(test.luma);
    expected.u.Fill(test.cb);
    expected.v.Fill(test.cr);
    Rgb24ToPlanar(Header(width, height), actual.y.data(), actual.u.data(), actual.v.data(), width, chromaWidth,
                  chromaWidth, source.data());
    EXPECT_TRUE(SamePlanes(actual, expected));
}

// In the 4x2 case the left group holds R, G and two K: Cb (90 + 53 + 256) / 4 = 99 and Cr (239 +
// 34 + 256) / 4 = 132. In the 3x3 case the right column averages G and K, Cb (53 + 128) / 2 = 90,
// and the bottom row averages B and K, Cb (239 + 128) / 2 = 183. The case names become test names
// and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rgb24PictureTest,
    ::testing::Values(
        // Cb (90 + 3 * 128) >> 2 and Cr (239 + 3 * 128) >> 2.
        PictureCase{"RedTopLeft", {"RK", "KK"}, {81, 16, 16, 16}, {118}, {155}},
        PictureCase{"TwoByOneAveragesTwoPixels", {"RB"}, {81, 40}, {164}, {174}},
        PictureCase{"OneByTwoAveragesTwoPixels", {"R", "B"}, {81, 40}, {164}, {174}},
        PictureCase{
            "FourByTwoReadsTheTopRowLast", {"RGBW", "KKKK"}, {81, 144, 40, 235, 16, 16, 16, 16}, {99, 155}, {132, 123}},
        // Stride 16: the padding byte 15 of each row is 0xEE and unused.
        PictureCase{"FiveByTwoEndsInTheRightColumn",
                    {"RGBWR", "KKKKB"},
                    {81, 144, 40, 235, 81, 16, 16, 16, 16, 40},
                    {99, 155, 164},
                    {132, 123, 174}},
        PictureCase{"FourByThreeEndsInTheBottomRow",
                    {"RGBW", "KKKK", "RBKW"},
                    {81, 144, 40, 235, 16, 16, 16, 16, 81, 40, 16, 235},
                    {99, 155, 164, 128},
                    {132, 123, 174, 128}},
        // Block, right column, bottom row and the corner pixel's own chroma.
        PictureCase{"ThreeByThreeFillsTheCorner",
                    {"RKG", "KKK", "BKW"},
                    {81, 16, 144, 16, 16, 16, 40, 16, 235},
                    {118, 90, 183, 128},
                    {155, 81, 118, 128}},
        PictureCase{"OneByOneKeepsItsOwnChroma", {"G"}, {144}, {53}, {34}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class Rgb24ColorTest : public ::testing::TestWithParam<Color> {};

// Pure red's Cb sum is negative and rounds toward minus infinity (-38).
TEST_P(Rgb24ColorTest, UniformPicturesOfEveryShapeHaveTheColorsSamples) {
    const Color& color = GetParam();
    // The mean of equal values is that value, so the same three samples are expected whether a
    // chroma group has 4, 2 or 1 pixels. Only the first element spells out std::pair; it fixes the
    // list's type for the others.
    for (const auto& [width, height] : {std::pair{1, 1}, {2, 2}, {3, 3}, {2, 1}, {1, 2}, {5, 4}, {4, 5}}) {
        const std::vector<std::uint8_t> source =
            BottomUpSource(std::vector<std::string>(height, std::string(width, color.letter)));
        const std::int32_t chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
        PlanarPicture actual(width, height, width, chromaWidth, chromaWidth);
        PlanarPicture expected(width, height, width, chromaWidth, chromaWidth);
        expected.y.Fill(std::vector<int>(width * height, color.y));
        expected.u.Fill(std::vector<int>(chromaWidth * chromaHeight, color.cb));
        expected.v.Fill(std::vector<int>(chromaWidth * chromaHeight, color.cr));
        Rgb24ToPlanar(Header(width, height), actual.y.data(), actual.u.data(), actual.v.data(), width, chromaWidth,
                      chromaWidth, source.data());
        EXPECT_TRUE(SamePlanes(actual, expected)) << width << "x" << height;
    }
}

INSTANTIATE_TEST_SUITE_P(Colors, Rgb24ColorTest, ::testing::ValuesIn(kColors),
                         [](const auto& testInfo) { return std::string(1, testInfo.param.letter); });

TEST(Rgb24ToPlanarTest, EveryGreyHasNeutralChromaAndLumaRisesWithIt) {
    // A 16x16 picture holding grey levels 0 to 255.
    std::vector<std::uint8_t> source(16 * 48);
    for (int i = 0; i < 256; ++i) {
        const int r = i / 16, c = i % 16;
        // Level i goes to picture row i / 16, counted from the top, so level 0 starts at byte 15 *
        // 48 = 720. A row of 16 pixels takes 48 bytes, a multiple of 4, and needs no padding.
        std::fill_n(&source[(15 - r) * 48 + 3 * c], 3, static_cast<std::uint8_t>(i));
    }
    PlanarPicture actual(16, 16, 16, 8, 8);
    Rgb24ToPlanar(Header(16, 16), actual.y.data(), actual.u.data(), actual.v.data(), 16, 8, 8, source.data());
    // Every group mixes four different greys and must still be neutral. In the reference
    // arithmetic the Cb coefficients cancel, 7193 - 2425 - 4768 = 0, and the Cr ones leave 7193 -
    // 6029 - 1163 = 1, which even at level 255 shifts down to 0.
    for (int k = 0; k < 64; ++k) {
        EXPECT_EQ(actual.u.at(k / 8, k % 8), 128) << k;
        EXPECT_EQ(actual.v.at(k / 8, k % 8), 128) << k;
    }
    EXPECT_EQ(actual.y.at(0, 0), 16);
    EXPECT_EQ(actual.y.at(15, 15), 235);
    // Neighbouring levels may share a luma value, because 256 levels map onto the 220 values from
    // 16 to 235.
    for (int i = 1; i < 256; ++i) EXPECT_LE(actual.y.at((i - 1) / 16, (i - 1) % 16), actual.y.at(i / 16, i % 16)) << i;
}

TEST(Rgb24ToPlanarTest, NonPositiveSizesTouchNothing) {
    // The planes are those of a real 4x4 picture, so a stray write shows up against a freshly
    // built one with the same default seed.
    for (const auto& [width, height] : {std::pair{0, 0}, {0, 3}, {3, 0}, {-2, 2}, {2, -2}, {-1, -1}, {INT32_MIN, 1}}) {
        PlanarPicture actual(4, 4, 4, 2, 2);
        // A null source: nothing may be read either.
        Rgb24ToPlanar(Header(width, height), actual.y.data(), actual.u.data(), actual.v.data(), 4, 2, 2, nullptr);
        EXPECT_TRUE(SamePlanes(actual, PlanarPicture(4, 4, 4, 2, 2))) << width << "x" << height;
    }
}

// Random pictures of every size up to 33x33 with padded plane strides against
// the per-pixel reference. The source ends with the last row's padding, and
// new padding bytes must not change the result.
TEST(Rgb24ToPlanarTest, SourceRowsOfTheWidestPicturesKeepTheirSize) {
    // Up to the widest row of 32-bit size, where 24 * width no longer fits
    // in 32 bits.
    for (std::int32_t width : {1, 2, 5, 89478484, 89478485, 89478486, 715827882})
        EXPECT_EQ(picture_sizes::BitmapStride(24, width), (3 * static_cast<std::int64_t>(width) + 3) / 4 * 4) << width;
}

TEST(Rgb24ToPlanarTest, MatchesThePerPixelReferenceAtEverySize) {
    for (std::int32_t height = 1; height <= 33; ++height) {
        for (std::int32_t width = 1; width <= 33; ++width) {
            const std::uint32_t seed = static_cast<std::uint32_t>(height * 100 + width);
            const std::int32_t stride = Rgb24Stride(width), chromaWidth = (width + 1) / 2;
            // The luma padding runs from 0 to 4 bytes and so includes tight rows. The two chroma
            // strides usually differ, which shows up a conversion that uses one for both.
            const std::int32_t strideY = width + width % 5, strideU = chromaWidth + 3,
                               strideV = chromaWidth + height % 4;
            std::vector<std::uint8_t> source = RandomBytes(static_cast<std::size_t>(stride * height), seed);
            // The planes of `actual` must use this same seed, or their padding and guard bytes
            // would differ before anything is converted.
            PlanarPicture expected(width, height, strideY, strideU, strideV, seed);
            ReferenceConvert(source.data(), width, height, expected);
            // The first pass reads the source as generated, the second after its padding was
            // inverted. The expected planes are built once, before the inversion, and serve both
            // passes.
            for (int poisoned = 0; poisoned < 2; ++poisoned) {
                PlanarPicture actual(width, height, strideY, strideU, strideV, seed);
                Rgb24ToPlanar(Header(width, height), actual.y.data(), actual.u.data(), actual.v.data(), strideY,
                              strideU, strideV, source.data());
                // A fatal assertion ends the test at the first size that differs, instead of
                // reporting each later size as well.
                ASSERT_TRUE(SamePlanes(actual, expected)) << width << "x" << height << (poisoned ? " poisoned" : "");
                for (std::int32_t r = 0; r < height; ++r) {
                    // Widths that are a multiple of 4 have no padding: for width 4 both limits are
                    // 12 and nothing changes.
                    for (std::int32_t i = 3 * width; i < stride; ++i) source[r * stride + i] ^= 0xFF;
                }
            }
        }
    }
}

}  // namespace
