// The YUY2 row functions for AVX2: blocks of 64 pixels, the SSE2 blocks'
// operations on both 128-bit lanes, each pack's lanes put back in order.
#include <immintrin.h>

#include <cstdint>

#include "src/convert/simd_target.h"
#include "src/convert/yuy2_rows.h"

QEL_SIMD_TARGET_BEGIN("avx2")
#include "src/convert/yuy2_row_functions.h"

namespace {

using V = __m256i;

V Load(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
void Store(std::uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }

// Packs work per lane: a's and b's first halves, then their second halves.
V InOrder(V packed) { return _mm256_permute4x64_epi64(packed, 0xD8); }
// The even bytes of a then b, in order, and the odd bytes.
V EvenBytes(V a, V b) {
    const V low = _mm256_set1_epi16(0xFF);
    return InOrder(_mm256_packus_epi16(_mm256_and_si256(a, low), _mm256_and_si256(b, low)));
}
V OddBytes(V a, V b) { return InOrder(_mm256_packus_epi16(_mm256_srli_epi16(a, 8), _mm256_srli_epi16(b, 8))); }

constexpr std::int32_t kPixels = 64;

template <bool kChroma>
void Yuy2BlocksToPlanar(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                        std::int32_t blocks) {
    for (std::int32_t n = 0; n < blocks; ++n) {
        const std::uint8_t* block = row + 2 * kPixels * n;
        const V s0 = Load(block), s1 = Load(block + 32), s2 = Load(block + 64);
        // A luma-only row may end at its last luma byte: the block's last
        // byte, a Cr, is left unread.
        const V s3 = kChroma ? Load(block + 96)
                             : _mm256_inserti128_si256(
                                   _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 96))),
                                   _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 111)), 1), 1);
        Store(luma + kPixels * n, EvenBytes(s0, s1));
        Store(luma + kPixels * n + 32, EvenBytes(s2, s3));
        if constexpr (kChroma) {
            const V chroma0 = OddBytes(s0, s1), chroma1 = OddBytes(s2, s3);
            Store(cb + kPixels / 2 * n, EvenBytes(chroma0, chroma1));
            Store(cr + kPixels / 2 * n, OddBytes(chroma0, chroma1));
        }
    }
}

}  // namespace

QEL_YUY2_ROW_FUNCTIONS(AVX2, SSE2)
QEL_SIMD_TARGET_END()
