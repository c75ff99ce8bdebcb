// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The RGB24 row functions for AVX-512 with VBMI: blocks of 32 pixels, in
// 16-bit lanes throughout. Each 14-bit coefficient k is split as 128h + l
// with h and l signed bytes, so that pmaddubsw forms the
// partial sums H = sum(h x) and L = sum(l x) of a pixel exactly, and
//   sum(k x) >> 14 == (H + (L >> 7)) >> 7
// (floor division by 128 twice is floor division by 2^14). Byte pairs
// (blue, green) and (red, 128) per pixel come from one two-register byte
// permutation each; the 128 carries the luma offset.
#include <immintrin.h>

#include <cstdint>

#include "src/convert/byte_order.h"
#include "src/convert/rgb24_rows.h"
#include "src/convert/simd_target.h"

QEL_SIMD_TARGET_BEGIN("avx512f,avx512bw,avx512vbmi")
#include "src/convert/rgb24_row_functions.h"

namespace {

using V = __m512i;

V Bytes(const ByteOrder& order) { return _mm512_load_si512(order.from); }

// Pixel i's blue and green to bytes 2i and 2i + 1; its red to byte 2i.
constexpr ByteOrder kBlueGreen = MakeOrder([](int i) { return 3 * (i / 2) + i % 2; });
constexpr ByteOrder kRed = MakeOrder([](int i) { return 3 * (i / 2) + 2; });
// Byte 1 of dword g of the Cb sums to byte g, of the Cr sums to byte 16 + g.
constexpr ByteOrder kChroma = MakeOrder([](int i) { return i < 32 ? 64 * (i / 16) + 4 * (i % 16) + 1 : 0; });

struct Pixels {
    V blueGreen, redOffset;
};

// The 96 bytes of a block alone are read.
Pixels Load(const std::uint8_t* block) {
    const V low = _mm512_loadu_si512(block);
    const V high = _mm512_zextsi256_si512(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 64)));
    const V red = _mm512_maskz_permutex2var_epi8(0x5555555555555555, low, Bytes(kRed), high);
    return {_mm512_permutex2var_epi8(low, Bytes(kBlueGreen), high),
            _mm512_or_si512(red, _mm512_set1_epi16(static_cast<std::int16_t>(128 << 8)))};
}

V BytePairs(std::int32_t even, std::int32_t odd) {
    return _mm512_set1_epi16(static_cast<std::int16_t>(odd * 256 + (even & 0xFF)));
}

// Blue, green and red coefficients k = 128 high + low, each low in -128..127
// and of the sign that keeps the low sum of any pixel within 16 bits.
struct Split {
    std::int32_t high[3], low[3];
};

constexpr std::int32_t LargestMagnitude(const std::int32_t (&terms)[3]) {
    std::int32_t below = 0, above = 0;
    for (const std::int32_t term : terms) (term < 0 ? below : above) += 255 * term;
    return -below > above ? -below : above;
}

constexpr Split SplitOf(std::int32_t blue, std::int32_t green, std::int32_t red) {
    const std::int32_t k[3] = {blue, green, red};
    Split best{};
    std::int32_t bestMagnitude = 1 << 30;
    for (int choice = 0; choice < 8; ++choice) {
        Split split{};
        for (int c = 0; c < 3; ++c) {
            split.high[c] = (k[c] >> 7) + (choice >> c & 1);
            split.low[c] = k[c] - 128 * split.high[c];
        }
        if (LargestMagnitude(split.low) < bestMagnitude) {
            best = split;
            bestMagnitude = LargestMagnitude(split.low);
        }
    }
    return best;
}

// (blue * kBlue + green * kGreen + red * kRed) >> 14, plus kOffset, for
// each of 32 pixels.
template <std::int32_t kBlue, std::int32_t kGreen, std::int32_t kRed, std::int32_t kOffset>
[[gnu::always_inline]] inline V Convert(const Pixels& pixels) {
    constexpr Split split = SplitOf(kBlue, kGreen, kRed);
    // No sum leaves 16 bits, nor does a high sum with the low sum shifted in.
    static_assert(LargestMagnitude(split.low) <= 32767 && LargestMagnitude(split.high) + 128 * kOffset + 256 <= 32767);
    const auto& [high, low] = split;
    const V highs = _mm512_add_epi16(_mm512_maddubs_epi16(pixels.blueGreen, BytePairs(high[0], high[1])),
                                     _mm512_maddubs_epi16(pixels.redOffset, BytePairs(high[2], kOffset)));
    const V lows = _mm512_add_epi16(_mm512_maddubs_epi16(pixels.blueGreen, BytePairs(low[0], low[1])),
                                    _mm512_maddubs_epi16(pixels.redOffset, BytePairs(low[2], 0)));
    return _mm512_srai_epi16(_mm512_add_epi16(highs, _mm512_srai_epi16(lows, 7)), 7);
}

V Luma(const Pixels& pixels) { return Convert<1606, 8258, 4211, 16>(pixels); }
V Cb(const Pixels& pixels) { return Convert<7193, -4768, -2425, 0>(pixels); }
V Cr(const Pixels& pixels) { return Convert<-1163, -6029, 7193, 0>(pixels); }

void StoreLuma(std::uint8_t* luma, V words) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(luma), _mm512_cvtepi16_epi8(words));
}

// Words summed over kRows rows: each adjacent pair summed times 256 /
// (2 * kRows), so that byte 1 of the sum is the rounded-down mean of the
// group; +128 by flipping the top bit.
template <int kRows>
void StoreChroma(std::uint8_t* cb, std::uint8_t* cr, V cbWords, V crWords) {
    const V scale = _mm512_set1_epi16(256 / (2 * kRows));
    const V means =
        _mm512_permutex2var_epi8(_mm512_madd_epi16(cbWords, scale), Bytes(kChroma), _mm512_madd_epi16(crWords, scale));
    const V bytes = _mm512_xor_si512(means, _mm512_set1_epi8(-128));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cb), _mm512_castsi512_si128(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cr), _mm512_extracti32x4_epi32(bytes, 1));
}

struct Avx512Blocks {
    static constexpr std::int32_t kPixels = 32;
    static constexpr Rgb24RowPairsFn kNarrowerRowPairs = Rgb24RowPairsToPlanar_AVX2;
    static constexpr Rgb24RowFn kNarrowerRow = Rgb24RowToPlanar_AVX2;

    static void PairBlocks(const Rgb24RowPairs& rows, std::int32_t rowPairs, std::int32_t blocks) {
        for (std::int32_t i = 0; i < rowPairs; ++i) {
            const auto [top, bottom, lumaTop, lumaBottom, cb, cr] = PairAt(rows, i);
            for (std::int32_t n = 0; n < blocks; ++n) {
                const Pixels above = Load(top + 3 * kPixels * n), below = Load(bottom + 3 * kPixels * n);
                StoreLuma(lumaTop + kPixels * n, Luma(above));
                StoreLuma(lumaBottom + kPixels * n, Luma(below));
                StoreChroma<2>(cb + kPixels / 2 * n, cr + kPixels / 2 * n, _mm512_add_epi16(Cb(above), Cb(below)),
                               _mm512_add_epi16(Cr(above), Cr(below)));
            }
        }
    }

    static void RowBlocks(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                          std::int32_t blocks) {
        for (std::int32_t n = 0; n < blocks; ++n) {
            const Pixels pixels = Load(row + 3 * kPixels * n);
            StoreLuma(luma + kPixels * n, Luma(pixels));
            StoreChroma<1>(cb + kPixels / 2 * n, cr + kPixels / 2 * n, Cb(pixels), Cr(pixels));
        }
    }
};

}  // namespace

QEL_RGB24_ROW_FUNCTIONS(AVX512, Avx512Blocks)
QEL_SIMD_TARGET_END()
