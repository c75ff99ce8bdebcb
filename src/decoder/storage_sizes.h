// Every size a decoder allocates or announces: format blocks, the plane
// storage and its layout, the sample sizes of the output candidates, one
// second of PCM. Computed on the true values in 64 bits so that a size too
// large for the 32-bit fields is seen instead of wrapping; where the 32-bit
// arithmetic does not overflow the results are the same.
#pragma once

#include <cstdint>

namespace storage_sizes {

inline constexpr std::int64_t kMaxSize = INT32_MAX;

constexpr bool Fits(std::int64_t size) { return size >= INT32_MIN && size <= kMaxSize; }

constexpr std::int64_t Magnitude(std::int32_t value) { return value < 0 ? -static_cast<std::int64_t>(value) : value; }

// (value + 1) / 2 truncating toward zero, as the signed 32-bit formula means it.
constexpr std::int64_t HalfUp(std::int64_t value) { return (value + 1) / 2; }

// One picture at 4:2:0 in one block, from the magnitudes of width and
// height: the luma plane, then Cr, then Cb (the YV12 order), rows unpadded.
struct PlaneLayout {
    std::int64_t lumaStride;
    std::int64_t chromaStride;
    std::int64_t crOffset;
    std::int64_t cbOffset;
    std::int64_t size;
};

constexpr PlaneLayout PlaneLayoutOf(std::int32_t width, std::int32_t height) {
    const std::int64_t w = Magnitude(width), h = Magnitude(height);
    const std::int64_t lumaSize = w * h, chromaSize = HalfUp(w) * HalfUp(h);
    return {w, HalfUp(w), lumaSize, lumaSize + chromaSize, lumaSize + 2 * chromaSize};
}

// Sample sizes announced to the decoder object, from the signed values.
constexpr std::int64_t Yv12SampleSize(std::int32_t w, std::int32_t h) {
    return static_cast<std::int64_t>(w) * h + 2 * HalfUp(w) * HalfUp(h);
}
constexpr std::int64_t Yuy2SampleSize(std::int32_t w, std::int32_t h) {
    return (w + 2 * HalfUp(w)) * static_cast<std::int64_t>(h);
}
// a * b, held at the 64-bit limit of its sign where the exact product lies
// beyond it: such a size fails Fits like every other one too large.
constexpr std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
}

// Rows of 3 * w bytes padded to a multiple of 4; >> is an arithmetic shift.
// Near the 32-bit limits a row times the height leaves even 64 bits.
constexpr std::int64_t Rgb24Stride(std::int32_t w) { return ((24 * static_cast<std::int64_t>(w) + 31) >> 3) & ~std::int64_t{3}; }
constexpr std::int64_t Rgb24SampleSize(std::int32_t w, std::int32_t h) { return SaturatingProduct(Rgb24Stride(w), h); }

// YUY2 rows hold whole pixel pairs: an odd width ends with a pair of its own
// (luma, Cb, unused luma, Cr), so the last column keeps its own chroma.
constexpr std::int64_t Yuy2Stride(std::int32_t width) { return 4 * HalfUp(Magnitude(width)); }
constexpr std::int64_t Yuy2Picture(std::int32_t width, std::int32_t height) { return Yuy2Stride(width) * Magnitude(height); }

// One second of 16-bit PCM.
constexpr std::int64_t PcmSecond(std::int32_t sampleRate, std::int32_t channels) {
    return static_cast<std::int64_t>(sampleRate) * channels * 2;
}

}  // namespace storage_sizes
