// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Every size a decoder allocates or announces: format blocks, the plane
// storage and its layout, the sample sizes of the output candidates, one
// second of PCM, over the picture arithmetic of platform/com/picture_sizes.h.
// Computed on the true values in 64 bits so that a size too large for the
// 32-bit fields is seen instead of wrapping.
#pragma once

#include <cstdint>

#include "platform/com/picture_sizes.h"

namespace storage_sizes {

inline constexpr std::int64_t kMaxSize = INT32_MAX;

constexpr bool Fits(std::int64_t size) { return size >= INT32_MIN && size <= kMaxSize; }

constexpr std::int64_t Magnitude(std::int32_t value) { return value < 0 ? -static_cast<std::int64_t>(value) : value; }

// a * b, held at the 64-bit limit of its sign where the exact product lies
// beyond it: such a size fails Fits like every other one too large.
constexpr std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
}

// The RGB24 candidate's sample size, from the signed values: near the 32-bit
// limits a row times the height leaves even 64 bits.
constexpr std::int64_t Rgb24SampleSize(std::int32_t w, std::int32_t h) {
    return SaturatingProduct(picture_sizes::BitmapStride(24, w), h);
}

// The picture storage: 4:2:0 planes of the magnitudes of width and height,
// and the YUY2 picture a conversion reads.
constexpr picture_sizes::Planar420 PlaneLayoutOf(std::int32_t width, std::int32_t height) {
    return picture_sizes::Planar420Layout(Magnitude(width), Magnitude(height));
}
constexpr std::int64_t Yuy2Stride(std::int32_t width) { return picture_sizes::Packed422Stride(Magnitude(width)); }
constexpr std::int64_t Yuy2Picture(std::int32_t width, std::int32_t height) { return Yuy2Stride(width) * Magnitude(height); }

// One second of 16-bit PCM.
constexpr std::int64_t PcmSecond(std::int32_t sampleRate, std::int32_t channels) {
    return static_cast<std::int64_t>(sampleRate) * channels * 2;
}

}  // namespace storage_sizes
