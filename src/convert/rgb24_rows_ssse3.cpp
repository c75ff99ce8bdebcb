// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The RGB24 row functions for SSSE3: blocks of 16 pixels.
#include <immintrin.h>

#include <cstdint>

#include "src/convert/rgb24_rows.h"
#include "src/convert/simd_target.h"

// Gives the shared block template its 128-bit operations: pixels are widened to words, multiplied
// by the coefficients and packed back, and the two stores add the offsets as they write bytes.
// Columns left after the last whole block go to the portable functions.
QEL_SIMD_TARGET_BEGIN("ssse3")
#include "src/convert/rgb24_rows_simd.h"

namespace {

struct Ssse3Rgb24 {
    using V = __m128i;
    static constexpr std::int32_t kPixels = 16;
    static constexpr Rgb24RowPairsFn kNarrowerRowPairs = Rgb24RowPairsToPlanar_C;
    static constexpr Rgb24RowFn kNarrowerRow = Rgb24RowToPlanar_C;

    struct Quarter {
        V blueGreen, redZero;
    };

    // Quarter q is the four pixels at byte 12 * q; the last one is loaded four
    // bytes early so that no byte after the block is read.
    template <int q>
    static Quarter Load(const std::uint8_t* block) {
        constexpr int skip = q == 3 ? 4 : 0;
        const V bytes = _mm_loadu_si128(reinterpret_cast<const V*>(block + 12 * q - skip));
        // Quarter 3 loads bytes 32 to 47 of the 48, so its indices move up by 4; index -1 has the
        // top bit set and yields a zero byte.
        constexpr char s = skip, z = -1;
        return {
            _mm_shuffle_epi8(
                bytes, _mm_setr_epi8(s, z, s + 1, z, s + 3, z, s + 4, z, s + 6, z, s + 7, z, s + 9, z, s + 10, z)),
            _mm_shuffle_epi8(bytes, _mm_setr_epi8(s + 2, z, z, z, s + 5, z, z, z, s + 8, z, z, z, s + 11, z, z, z))};
    }
    static V Pair(std::int16_t low, std::int16_t high) {
        // The unsigned cast keeps a negative low word, such as -1163, from filling the high word
        // with sign bits.
        return _mm_set1_epi32(high * 65536 | static_cast<std::uint16_t>(low));
    }
    static V Madd(V a, V b) { return _mm_madd_epi16(a, b); }
    static V Add32(V a, V b) { return _mm_add_epi32(a, b); }
    static V Shift14(V a) { return _mm_srai_epi32(a, 14); }
    static V Pack32(V a, V b) { return _mm_packs_epi32(a, b); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }

    static void StoreLuma(std::uint8_t* luma, V first, V second) {
        // The largest luma word is 255 * 14075 >> 14 = 219, so adding 16 gives at most 235 and
        // cannot wrap.
        _mm_storeu_si128(reinterpret_cast<V*>(luma), _mm_add_epi8(_mm_packus_epi16(first, second), _mm_set1_epi8(16)));
    }
    template <int shift>
    static void StoreChroma(std::uint8_t* cb, std::uint8_t* cr, V cbFirst, V cbSecond, V crFirst, V crSecond) {
        // The shift equals the row count: two rows sum four pixels, one row two. Being arithmetic
        // it rounds down: -5 >> 2 is -2, stored as 126.
        const V cbMeans = _mm_srai_epi16(_mm_hadd_epi16(cbFirst, cbSecond), shift);
        const V crMeans = _mm_srai_epi16(_mm_hadd_epi16(crFirst, crSecond), shift);
        const V bytes = _mm_xor_si128(_mm_packs_epi16(cbMeans, crMeans), _mm_set1_epi8(-128));
        _mm_storel_epi64(reinterpret_cast<V*>(cb), bytes);
        _mm_storel_epi64(reinterpret_cast<V*>(cr), _mm_unpackhi_epi64(bytes, bytes));
    }
};

}  // namespace

QEL_RGB24_ROW_FUNCTIONS(SSSE3, Rgb24MaddBlocks<Ssse3Rgb24>)
QEL_SIMD_TARGET_END()
