// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Every vector path against the portable reference path, byte for byte
// (guard bytes and row padding included), on the same random pictures: every
// size up to 65x33, sources at every offset from 1 to 15 bytes off alignment,
// padded strides, and a full HD picture. Bytes a conversion must not read are
// poisoned before the vector path runs, and each source ends at its last
// readable byte, so that an over-read shows under AddressSanitizer.
#include "src/convert/convert_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "tests/convert/guarded_planes.h"
#include "tests/convert/source_layouts.h"

// Compares the RGB24 and YUY2 conversion paths with the first path in each list, which serves as
// the reference. Each test skips a path the processor cannot run, then converts one source with
// both paths into separate pictures and compares the planes. In the size sweeps the reference runs
// first, because the source is altered before the path under test reads it. The mask tests change
// the feature mask that path selection depends on and put the earlier value back at the end.
// PrintTo makes GoogleTest show a path by its name.
template <class Fn>
void PrintTo(const ConvertPath<Fn>& path, std::ostream* out) {
    *out << path.name;
}

namespace {

struct Size {
    std::int32_t width, height;
};

// Yields 33 * 65 = 2145 small sizes and two large ones, 2147 in all. The small widths cover rows
// shorter than a vector as well as many leftover lengths after whole vectors.
std::vector<Size> SizesToCompare() {
    std::vector<Size> sizes;
    for (std::int32_t height = 1; height <= 33; ++height) {
        for (std::int32_t width = 1; width <= 65; ++width) sizes.push_back({width, height});
    }
    sizes.push_back({1920, 1080});
    // Odd in both directions, so the last column and the last row have no partner for chroma at a
    // large size too.
    sizes.push_back({1919, 1081});
    return sizes;
}

// A source that starts `offset` bytes past a 16-byte boundary and ends where
// its allocation ends.
class OffsetSource {
public:
    // Allocating size + offset bytes puts the end of the data exactly at the end of the block. The
    // offset must stay below 16 to be the true distance from alignment.
    OffsetSource(std::size_t size, std::int32_t offset, std::uint32_t seed)
        : m_storage(static_cast<std::uint8_t*>(::operator new(size + offset, kAlignment))),
          m_data(m_storage.get() + offset) {
        const std::vector<std::uint8_t> bytes = RandomBytes(size, seed);
        std::memcpy(m_data, bytes.data(), size);
    }
    std::uint8_t* data() { return m_data; }

private:
    static constexpr std::align_val_t kAlignment{16};
    // Storage from the aligned operator new has to go back through the aligned operator delete
    // with the same alignment, which the default deleter would not do for a byte pointer.
    struct Free {
        void operator()(std::uint8_t* p) const { ::operator delete(p, kAlignment); }
    };
    // Declared before m_data because members are initialised in declaration order and m_data is
    // computed from this pointer.
    std::unique_ptr<std::uint8_t, Free> m_storage;
    std::uint8_t* m_data;
};

// The result runs from 1 to 15 and is never 0, so no source is 16-byte aligned. 1x1 gives 1 + 8 %
// 15 = 9, and 1920x1080 gives 1 + 9480 % 15 = 1.
std::int32_t OffsetFor(const Size& size) { return 1 + (size.width + 7 * size.height) % 15; }

template <class Fn>
std::string PathName(const ::testing::TestParamInfo<ConvertPath<Fn>>& info) {
    // GoogleTest appends this to the test name, so path names must be unique within a list and use
    // only letters, digits and underscores.
    return info.param.name;
}

class Rgb24PathTest : public ::testing::TestWithParam<ConvertPath<Rgb24ToPlanarFn>> {};

TEST_P(Rgb24PathTest, WritesTheSameBytesAsTheReference) {
    const ConvertPath<Rgb24ToPlanarFn>& path = GetParam();
    if (!CanRun(path)) GTEST_SKIP() << "this processor has no " << path.name;
    const Rgb24ToPlanarFn reference = Rgb24ToPlanarPaths().front().convert;
    for (const Size& size : SizesToCompare()) {
        const auto [width, height] = size;
        // Each size gets its own seed because every width is below 2000: 65x33 gives 66065.
        const std::uint32_t seed = static_cast<std::uint32_t>(height * 2000 + width);
        const std::int32_t stride = Rgb24Stride(width), chromaWidth = (width + 1) / 2;
        // The padding varies with the size, and the two chroma strides differ unless height % 3 is
        // 1, so swapping them shows. For 10x5 the strides are 13, 6 and 7.
        const std::int32_t strideY = width + width % 7, strideU = chromaWidth + 1, strideV = chromaWidth + height % 3;
        OffsetSource source(static_cast<std::size_t>(stride * height), OffsetFor(size), seed);
        BITMAPINFOHEADER header{};
        header.biWidth = width;
        header.biHeight = height;
        PlanarPicture expected(width, height, strideY, strideU, strideV, seed);
        PlanarPicture actual(width, height, strideY, strideU, strideV, seed);
        reference(header, expected.y.data(), expected.u.data(), expected.v.data(), strideY, strideU, strideV,
                  source.data());
        // Flips the row padding after the reference has run. A path that lets these bytes reach
        // its output then differs from the expected planes; at width 5 they start at byte 15 of
        // each row.
        for (std::int32_t r = 0; r < height; ++r) {
            for (std::int32_t i = 3 * width; i < stride; ++i) source.data()[r * stride + i] ^= 0xFF;
        }
        path.convert(header, actual.y.data(), actual.u.data(), actual.v.data(), strideY, strideU, strideV,
                     source.data());
        ASSERT_TRUE(SamePlanes(actual, expected)) << width << "x" << height;
    }
}

// Each of the 2^24 colours once, in a 4096x4096 picture: every pixel's luma,
// and the chroma of groups of four colours, against the reference.
TEST_P(Rgb24PathTest, ConvertsEveryColourAsTheReferenceDoes) {
    const ConvertPath<Rgb24ToPlanarFn>& path = GetParam();
    if (!CanRun(path)) GTEST_SKIP() << "this processor has no " << path.name;
    constexpr std::int32_t kSide = 4096;
    // The size_t factor comes first so that the product is computed in that type: 50,331,648
    // bytes. A row is 12288 bytes, a multiple of four, so the pixels can be packed without row
    // padding.
    std::vector<std::uint8_t> source(static_cast<std::size_t>(3) * kSide * kSide);
    for (std::size_t colour = 0; colour < source.size() / 3; ++colour) {
        // The low byte is stored first: colour 0x123456 becomes 56, 34, 12 in hexadecimal.
        // Neighbours in a row differ by 1 and neighbours in a column by 4096.
        source[3 * colour] = static_cast<std::uint8_t>(colour);
        source[3 * colour + 1] = static_cast<std::uint8_t>(colour >> 8);
        source[3 * colour + 2] = static_cast<std::uint8_t>(colour >> 16);
    }
    BITMAPINFOHEADER header{};
    header.biWidth = kSide;
    header.biHeight = kSide;
    PlanarPicture expected(kSide, kSide, kSide, kSide / 2, kSide / 2);
    PlanarPicture actual(kSide, kSide, kSide, kSide / 2, kSide / 2);
    Rgb24ToPlanarPaths().front().convert(header, expected.y.data(), expected.u.data(), expected.v.data(), kSide,
                                         kSide / 2, kSide / 2, source.data());
    path.convert(header, actual.y.data(), actual.u.data(), actual.v.data(), kSide, kSide / 2, kSide / 2,
                 source.data());
    ASSERT_TRUE(SamePlanes(actual, expected));
}

// The mask forces the path: with only its features allowed, Rgb24ToPlanar
// runs it, and writes the reference's bytes; with all allowed again, the
// fastest path returns.
TEST_P(Rgb24PathTest, MaskForcesThePath) {
    const ConvertPath<Rgb24ToPlanarFn>& path = GetParam();
    if (!CanRun(path)) GTEST_SKIP() << "this processor has no " << path.name;
    // Must be looked up before the mask changes, since selection afterwards returns the restricted
    // choice.
    const ConvertPath<Rgb24ToPlanarFn>& fastest = Rgb24ToPlanarPath();
    const unsigned before = MaskCpuFeatures(path.features);
    // EXPECT rather than ASSERT from here on: a fatal failure would return before the mask is
    // restored and leave it in force for later tests.
    EXPECT_STREQ(Rgb24ToPlanarPath().name, path.name);
    constexpr std::int32_t kWidth = 67, kHeight = 35;
    OffsetSource source(static_cast<std::size_t>(Rgb24Stride(kWidth)) * kHeight, 3, 7);
    BITMAPINFOHEADER header{};
    header.biWidth = kWidth;
    header.biHeight = kHeight;
    // All three strides are 67 while a chroma row holds 34 samples, which leaves 33 bytes of
    // padding in each chroma row.
    PlanarPicture expected(kWidth, kHeight, kWidth, kWidth, kWidth), actual(kWidth, kHeight, kWidth, kWidth, kWidth);
    Rgb24ToPlanarPaths().front().convert(header, expected.y.data(), expected.u.data(), expected.v.data(), kWidth,
                                         kWidth, kWidth, source.data());
    // Goes through the public function instead of path.convert, so the selection is exercised
    // along with the conversion.
    Rgb24ToPlanar(header, actual.y.data(), actual.u.data(), actual.v.data(), kWidth, kWidth, kWidth, source.data());
    EXPECT_TRUE(SamePlanes(actual, expected));
    MaskCpuFeatures(before);
    EXPECT_STREQ(Rgb24ToPlanarPath().name, fastest.name);
}

// subspan(1) leaves out the reference, which would only be compared with itself.
INSTANTIATE_TEST_SUITE_P(VectorPaths, Rgb24PathTest, ::testing::ValuesIn(Rgb24ToPlanarPaths().subspan(1)),
                         PathName<Rgb24ToPlanarFn>);

class Yuy2PathTest : public ::testing::TestWithParam<ConvertPath<Yuy2ToPlanarFn>> {};

TEST_P(Yuy2PathTest, WritesTheSameBytesAsTheReference) {
    const ConvertPath<Yuy2ToPlanarFn>& path = GetParam();
    if (!CanRun(path)) GTEST_SKIP() << "this processor has no " << path.name;
    const Yuy2ToPlanarFn reference = Yuy2ToPlanarPaths().front().convert;
    for (const Size& size : SizesToCompare()) {
        const auto [width, height] = size;
        const std::uint32_t seed = static_cast<std::uint32_t>(height * 2000 + width);
        // Odd heights add four padding bytes to each source row, so both padded and unpadded
        // strides occur in the sweep.
        const std::int32_t sourceStride = Yuy2RowBytes(width) + 4 * (height % 2), chromaWidth = (width + 1) / 2;
        const std::int32_t strideY = width + height % 5, strideUV = chromaWidth + width % 3;
        const std::size_t sourceSize = Yuy2SourceSize(width, height, sourceStride);
        OffsetSource source(sourceSize, OffsetFor(size), seed);
        PlanarPicture expected(width, height, strideY, strideUV, strideUV, seed);
        PlanarPicture actual(width, height, strideY, strideUV, strideUV, seed);
        reference(source.data(), expected.y.data(), strideY, expected.u.data(), expected.v.data(), strideUV, width,
                  height, sourceStride);
        // Each index is split into a row and a byte within it: with a stride of 16, index 37 is
        // byte 5 of row 2. Bytes that Yuy2IsRead rules out are flipped, again only after the
        // reference has read the source.
        for (std::size_t i = 0; i < sourceSize; ++i) {
            const std::int32_t r = static_cast<std::int32_t>(i) / sourceStride;
            if (!Yuy2IsRead(r, static_cast<std::int32_t>(i) % sourceStride, width)) source.data()[i] ^= 0xFF;
        }
        path.convert(source.data(), actual.y.data(), strideY, actual.u.data(), actual.v.data(), strideUV, width, height,
                     sourceStride);
        ASSERT_TRUE(SamePlanes(actual, expected)) << width << "x" << height;
    }
}

TEST_P(Yuy2PathTest, MaskForcesThePath) {
    const ConvertPath<Yuy2ToPlanarFn>& path = GetParam();
    if (!CanRun(path)) GTEST_SKIP() << "this processor has no " << path.name;
    const ConvertPath<Yuy2ToPlanarFn>& fastest = Yuy2ToPlanarPath();
    const unsigned before = MaskCpuFeatures(path.features);
    EXPECT_STREQ(Yuy2ToPlanarPath().name, path.name);
    // The odd width rounds up to 66 pixel pairs, giving a 264-byte row, a chroma width of 66 and a
    // source of 1320 bytes.
    constexpr std::int32_t kWidth = 131, kHeight = 5, kStride = 4 * ((kWidth + 1) / 2), kChroma = (kWidth + 1) / 2;
    OffsetSource source(static_cast<std::size_t>(kStride) * kHeight, 5, 9);
    PlanarPicture expected(kWidth, kHeight, kWidth, kChroma, kChroma), actual(kWidth, kHeight, kWidth, kChroma, kChroma);
    Yuy2ToPlanarPaths().front().convert(source.data(), expected.y.data(), kWidth, expected.u.data(), expected.v.data(),
                                        kChroma, kWidth, kHeight, kStride);
    Yuy2ToPlanar(source.data(), actual.y.data(), kWidth, actual.u.data(), actual.v.data(), kChroma, kWidth, kHeight,
                 kStride);
    EXPECT_TRUE(SamePlanes(actual, expected));
    // Restores the earlier mask before the last check, which expects the unrestricted choice to
    // return.
    MaskCpuFeatures(before);
    EXPECT_STREQ(Yuy2ToPlanarPath().name, fastest.name);
}

INSTANTIATE_TEST_SUITE_P(VectorPaths, Yuy2PathTest, ::testing::ValuesIn(Yuy2ToPlanarPaths().subspan(1)),
                         PathName<Yuy2ToPlanarFn>);

}  // namespace
