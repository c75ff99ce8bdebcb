// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The YUY2 row functions for SSE2: blocks of 32 pixels.
#include <immintrin.h>

#include <cstdint>

#include "src/convert/simd_target.h"
#include "src/convert/yuy2_rows.h"

// Supplies the 16-byte load, store and byte-splitting operations for the shared block loop, then
// generates the row functions from them.
QEL_SIMD_TARGET_BEGIN("sse2")
#include "src/convert/yuy2_row_functions.h"
#include "src/convert/yuy2_rows_simd.h"

namespace {

struct Sse2Yuy2 {
    using V = __m128i;
    static constexpr std::int32_t kBytes = 16;

    static V Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    // Loads from p - 1 and shifts that byte out, giving p[0] to p[14] and a zero. p[15] stays
    // unread, but p - 1 must be readable.
    static V LoadLumaEnd(const std::uint8_t* p) { return _mm_srli_si128(Load(p - 1), 1); }
    static void Store(std::uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    static V EvenBytes(V a, V b) {
        // The pack saturates signed words: unmasked, 0x9010 would count as negative and become 0
        // instead of 0x10.
        const V low = _mm_set1_epi16(0xFF);
        return _mm_packus_epi16(_mm_and_si128(a, low), _mm_and_si128(b, low));
    }
    static V OddBytes(V a, V b) { return _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8)); }
};

constexpr std::int32_t kPixels = kYuy2PackPixels<Sse2Yuy2>;
template <bool kChroma>
constexpr auto Yuy2BlocksToPlanar = Yuy2PackBlocks<Sse2Yuy2, kChroma>;

}  // namespace

QEL_YUY2_ROW_FUNCTIONS(SSE2, C)
QEL_SIMD_TARGET_END()
