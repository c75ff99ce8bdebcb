// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/convert/rgb24_rows.h"

#include <array>

namespace {

// k * i for every byte value i, built by the compiler: five of the eight
// products of a pixel are looked up instead of multiplied.
template <std::int32_t k>
constexpr std::array<std::int32_t, 256> ProductTable() {
    std::array<std::int32_t, 256> table{};
    for (std::int32_t i = 0; i < 256; ++i) table[i] = k * i;
    return table;
}

constexpr std::array<std::int32_t, 256> kTimes7193 = ProductTable<7193>();
constexpr std::array<std::int32_t, 256> kTimes8258 = ProductTable<8258>();
constexpr std::array<std::int32_t, 256> kTimes1163 = ProductTable<1163>();
constexpr std::array<std::int32_t, 256> kTimes1606 = ProductTable<1606>();
constexpr std::array<std::int32_t, 256> kTimes4768 = ProductTable<4768>();

// The offsets 16 and 128 are already added, so no member is negative.
struct Sample {
    std::int32_t y, cb, cr;
};

// One pixel. >> rounds a negative sum toward minus infinity; every result
// lies in 16..239, so it is stored without clamping.
Sample ConvertPixel(const std::uint8_t* pixel) {
    const std::uint8_t b = pixel[0], g = pixel[1], r = pixel[2];
    // White (255, 255, 255) gives 14075 * 255 = 3589125, >> 14 = 219, so y is 235, and both chroma
    // values are 128. Pure blue reaches the upper end of cb: 7193 * 255 >> 14 = 111, plus 128 is
    // 239.
    return {((kTimes1606[b] + kTimes8258[g] + 4211 * r) >> 14) + 16,
            ((kTimes7193[b] - kTimes4768[g] - 2425 * r) >> 14) + 128,
            ((kTimes7193[r] - kTimes1163[b] - 6029 * g) >> 14) + 128};
}

std::uint8_t Byte(std::int32_t value) { return static_cast<std::uint8_t>(value); }

}  // namespace

void Rgb24PixelPairToPlanar(const std::uint8_t* first, const std::uint8_t* second, std::uint8_t* lumaFirst,
                            std::uint8_t* lumaSecond, std::uint8_t* cb, std::uint8_t* cr) {
    // The two pixels come by separate pointers, so they may lie side by side or one above the
    // other.
    const Sample s0 = ConvertPixel(first), s1 = ConvertPixel(second);
    *lumaFirst = Byte(s0.y);
    *lumaSecond = Byte(s1.y);
    *cb = Byte((s0.cb + s1.cb) >> 1);
    *cr = Byte((s0.cr + s1.cr) >> 1);
}

void Rgb24PixelToPlanar(const std::uint8_t* pixel, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr) {
    const Sample s = ConvertPixel(pixel);
    *luma = Byte(s.y);
    *cb = Byte(s.cb);
    *cr = Byte(s.cr);
}

void Rgb24RowPairsToPlanar_C(const Rgb24RowPairs& rows, std::int32_t rowPairs, std::int32_t pairs) {
    for (std::int32_t i = 0; i < rowPairs; ++i) {
        const auto [top, bottom, lumaTop, lumaBottom, cb, cr] = PairAt(rows, i);
        for (std::int32_t j = 0; j < pairs; ++j) {
            const Sample s0 = ConvertPixel(top + 6 * j), s1 = ConvertPixel(top + 6 * j + 3);
            const Sample s2 = ConvertPixel(bottom + 6 * j), s3 = ConvertPixel(bottom + 6 * j + 3);
            lumaTop[2 * j] = Byte(s0.y);
            lumaTop[2 * j + 1] = Byte(s1.y);
            lumaBottom[2 * j] = Byte(s2.y);
            lumaBottom[2 * j + 1] = Byte(s3.y);
            cb[j] = Byte((s0.cb + s1.cb + s2.cb + s3.cb) >> 2);
            cr[j] = Byte((s0.cr + s1.cr + s2.cr + s3.cr) >> 2);
        }
    }
}

void Rgb24RowToPlanar_C(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                        std::int32_t pairs) {
    for (std::int32_t j = 0; j < pairs; ++j) {
        Rgb24PixelPairToPlanar(row + 6 * j, row + 6 * j + 3, luma + 2 * j, luma + 2 * j + 1, cb + j, cr + j);
    }
}
