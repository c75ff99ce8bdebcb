// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The RGB24 row functions for AVX2: blocks of 32 pixels. The 128-bit lanes
// pack separately, so a quarter holds two groups of four pixels chosen to come
// out in order: quarters 0 and 1 hold groups 0 and 2, 1 and 3, quarters 2 and
// 3 hold groups 4 and 6, 5 and 7.
#include <immintrin.h>

#include <cstdint>

#include "src/convert/rgb24_rows.h"
#include "src/convert/simd_target.h"

QEL_SIMD_TARGET_BEGIN("avx2")
#include "src/convert/rgb24_rows_simd.h"

namespace {

struct Avx2Rgb24 {
    using V = __m256i;
    static constexpr std::int32_t kPixels = 32;
    static constexpr Rgb24RowPairsFn kNarrowerRowPairs = Rgb24RowPairsToPlanar_SSSE3;
    static constexpr Rgb24RowFn kNarrowerRow = Rgb24RowToPlanar_SSSE3;

    struct Quarter {
        V blueGreen, redZero;
    };

    // Group 7 is loaded four bytes early so that no byte after the block is read.
    template <int q>
    static Quarter Load(const std::uint8_t* block) {
        constexpr int low = q / 2 * 4 + q % 2, high = low + 2, skip = high == 7 ? 4 : 0;
        const V bytes = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(block + 12 * high - skip),
                                            reinterpret_cast<const __m128i*>(block + 12 * low));
        constexpr char s = skip, z = -1;
        return {_mm256_shuffle_epi8(bytes, _mm256_setr_epi8(0, z, 1, z, 3, z, 4, z, 6, z, 7, z, 9, z, 10, z,  //
                                                            s, z, s + 1, z, s + 3, z, s + 4, z, s + 6, z, s + 7, z,
                                                            s + 9, z, s + 10, z)),
                _mm256_shuffle_epi8(bytes,
                                    _mm256_setr_epi8(2, z, z, z, 5, z, z, z, 8, z, z, z, 11, z, z, z,  //
                                                     s + 2, z, z, z, s + 5, z, z, z, s + 8, z, z, z, s + 11, z, z, z))};
    }
    static V Pair(std::int16_t low, std::int16_t high) {
        return _mm256_set1_epi32(high * 65536 | static_cast<std::uint16_t>(low));
    }
    static V Madd(V a, V b) { return _mm256_madd_epi16(a, b); }
    static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
    static V Shift14(V a) { return _mm256_srai_epi32(a, 14); }
    static V Pack32(V a, V b) { return _mm256_packs_epi32(a, b); }
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }

    // The lanes pack to pixels 0-7, 16-23 | 8-15, 24-31.
    static void StoreLuma(std::uint8_t* luma, V first, V second) {
        const V bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<V*>(luma), _mm256_add_epi8(bytes, _mm256_set1_epi8(16)));
    }
    // The lanes add and pack to groups of four samples Cb 0, 2, Cr 0, 2 |
    // Cb 1, 3, Cr 1, 3.
    template <int shift>
    static void StoreChroma(std::uint8_t* cb, std::uint8_t* cr, V cbFirst, V cbSecond, V crFirst, V crSecond) {
        const V cbMeans = _mm256_srai_epi16(_mm256_hadd_epi16(cbFirst, cbSecond), shift);
        const V crMeans = _mm256_srai_epi16(_mm256_hadd_epi16(crFirst, crSecond), shift);
        const V packed = _mm256_packs_epi16(cbMeans, crMeans);
        const V bytes = _mm256_xor_si256(_mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)),
                                         _mm256_set1_epi8(-128));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cb), _mm256_castsi256_si128(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cr), _mm256_extracti128_si256(bytes, 1));
    }
};

}  // namespace

QEL_RGB24_ROW_FUNCTIONS(AVX2, Rgb24MaddBlocks<Avx2Rgb24>)
QEL_SIMD_TARGET_END()
