// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The arithmetic of the picture layouts that media_types.h describes: the
// row stride of a bitmap (BITMAPINFOHEADER), the planes of 4:2:0 in one
// block, the sample sizes a type announces (biSizeImage, lSampleSize).
// Worked out in 64 bits so that a size too large for the 32-bit fields is
// seen instead of wrapping; where the 32-bit arithmetic does not overflow the
// results are the same.
#pragma once

#include <cstdint>

namespace picture_sizes {

// (value + 1) / 2 truncating toward zero, as the signed 32-bit formula has
// it: the chroma samples of a row or column at 4:2:0 and 4:2:2.
constexpr std::int64_t HalfUp(std::int64_t value) { return (value + 1) / 2; }

// Bytes of one bitmap row: bitCount * width bits padded to whole 32-bit
// words. >> is an arithmetic shift.
constexpr std::int64_t BitmapStride(std::int64_t bitCount, std::int64_t width) {
    return ((bitCount * width + 31) >> 3) & ~std::int64_t{3};
}

// One picture at 4:2:0 in one block, width and height not negative: the luma
// plane, then the two chroma planes (Cr first in YV12, Cb first in I420),
// rows unpadded.
struct Planar420 {
    std::int64_t lumaStride;
    std::int64_t chromaStride;
    std::int64_t chromaRows;
    std::int64_t firstChromaOffset;
    std::int64_t secondChromaOffset;
    std::int64_t size;
};

constexpr Planar420 Planar420Layout(std::int64_t width, std::int64_t height) {
    const std::int64_t lumaSize = width * height, chromaSize = HalfUp(width) * HalfUp(height);
    return {width, HalfUp(width), HalfUp(height), lumaSize, lumaSize + chromaSize, lumaSize + 2 * chromaSize};
}

// The sample sizes announced, from the signed values as a type holds them.
// 4:2:0 (YV12, I420, NV12): the planes above.
constexpr std::int64_t Planar420SampleSize(std::int64_t width, std::int64_t height) {
    return width * height + 2 * HalfUp(width) * HalfUp(height);
}
// Packed 4:2:2 (YUY2, UYVY, YVYU): a luma and a chroma byte a pixel, an odd
// width's last chroma pair counted once.
constexpr std::int64_t Packed422SampleSize(std::int64_t width, std::int64_t height) {
    return (width + 2 * HalfUp(width)) * height;
}

// Packed 4:2:2 rows as written hold whole pixel pairs: an odd width ends with
// a pair of its own (luma, Cb, unused luma, Cr), a byte a row more than the
// announced size counts.
constexpr std::int64_t Packed422Stride(std::int64_t width) { return 4 * HalfUp(width); }

}  // namespace picture_sizes
