// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The YUY2 row functions for AVX2: blocks of 64 pixels, each pack's 128-bit
// lanes put back in order.
#include <immintrin.h>

#include <cstdint>

#include "src/convert/simd_target.h"
#include "src/convert/yuy2_rows.h"

QEL_SIMD_TARGET_BEGIN("avx2")
#include "src/convert/yuy2_row_functions.h"
#include "src/convert/yuy2_rows_simd.h"

namespace {

struct Avx2Yuy2 {
    using V = __m256i;
    static constexpr std::int32_t kBytes = 32;

    static V Load(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
    static V LoadLumaEnd(const std::uint8_t* p) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i second = _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 15)), 1);
        return _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
    }
    static void Store(std::uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
    // Packs work per lane: a's and b's first halves, then their second halves.
    static V InOrder(V packed) { return _mm256_permute4x64_epi64(packed, 0xD8); }
    static V EvenBytes(V a, V b) {
        const V low = _mm256_set1_epi16(0xFF);
        return InOrder(_mm256_packus_epi16(_mm256_and_si256(a, low), _mm256_and_si256(b, low)));
    }
    static V OddBytes(V a, V b) {
        return InOrder(_mm256_packus_epi16(_mm256_srli_epi16(a, 8), _mm256_srli_epi16(b, 8)));
    }
};

constexpr std::int32_t kPixels = kYuy2PackPixels<Avx2Yuy2>;
template <bool kChroma>
constexpr auto Yuy2BlocksToPlanar = Yuy2PackBlocks<Avx2Yuy2, kChroma>;

}  // namespace

QEL_YUY2_ROW_FUNCTIONS(AVX2, SSE2)
QEL_SIMD_TARGET_END()
