// The YUY2 row functions for SSE2: blocks of 32 pixels.
#include <immintrin.h>

#include <cstdint>

#include "src/convert/simd_target.h"
#include "src/convert/yuy2_rows.h"

QEL_SIMD_TARGET_BEGIN("sse2")
#include "src/convert/yuy2_row_functions.h"

namespace {

using V = __m128i;

V Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
void Store(std::uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }

// The even bytes of a then b, in order, and the odd bytes.
V EvenBytes(V a, V b) {
    const V low = _mm_set1_epi16(0xFF);
    return _mm_packus_epi16(_mm_and_si128(a, low), _mm_and_si128(b, low));
}
V OddBytes(V a, V b) { return _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8)); }

constexpr std::int32_t kPixels = 32;

template <bool kChroma>
void Yuy2BlocksToPlanar(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                        std::int32_t blocks) {
    for (std::int32_t n = 0; n < blocks; ++n) {
        const std::uint8_t* block = row + 2 * kPixels * n;
        const V s0 = Load(block), s1 = Load(block + 16), s2 = Load(block + 32);
        // A luma-only row may end at its last luma byte: the block's last
        // byte, a Cr, is left unread.
        const V s3 = kChroma ? Load(block + 48) : _mm_srli_si128(Load(block + 47), 1);
        Store(luma + kPixels * n, EvenBytes(s0, s1));
        Store(luma + kPixels * n + 16, EvenBytes(s2, s3));
        if constexpr (kChroma) {
            const V chroma0 = OddBytes(s0, s1), chroma1 = OddBytes(s2, s3);
            Store(cb + kPixels / 2 * n, EvenBytes(chroma0, chroma1));
            Store(cr + kPixels / 2 * n, OddBytes(chroma0, chroma1));
        }
    }
}

}  // namespace

QEL_YUY2_ROW_FUNCTIONS(SSE2, C)
QEL_SIMD_TARGET_END()
