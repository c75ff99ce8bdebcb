// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The YUY2 row functions for AVX-512 with VBMI: blocks of 64 pixels (128
// source bytes), one two-register byte permutation for the luma of a block
// and one for its Cb and Cr.
#include <immintrin.h>

#include <cstdint>

#include "src/convert/byte_order.h"
#include "src/convert/simd_target.h"
#include "src/convert/yuy2_rows.h"

QEL_SIMD_TARGET_BEGIN("avx512f,avx512bw,avx512vbmi")
#include "src/convert/yuy2_row_functions.h"

namespace {

using V = __m512i;
constexpr std::int32_t kPixels = 64;

// Luma i is byte 2i; Cb j is byte 4j + 1, and Cr j, at byte 32 + j, is byte 4j + 3.
constexpr ByteOrder kLumaOrder = MakeOrder([](int i) { return 2 * i; });
constexpr ByteOrder kChromaOrder = MakeOrder([](int i) { return 4 * (i % 32) + (i < 32 ? 1 : 3); });

V Bytes(const ByteOrder& order) { return _mm512_load_si512(order.from); }

template <bool kChroma>
void Yuy2BlocksToPlanar(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                        std::int32_t blocks) {
    for (std::int32_t n = 0; n < blocks; ++n) {
        const std::uint8_t* block = row + 2 * kPixels * n;
        const V first = _mm512_loadu_si512(block);
        // A luma-only row may end at its last luma byte: the block's last
        // byte, a Cr, is left unread.
        const V second =
            kChroma ? _mm512_loadu_si512(block + 64) : _mm512_maskz_loadu_epi8(0x7FFFFFFFFFFFFFFF, block + 64);
        _mm512_storeu_si512(luma + kPixels * n, _mm512_permutex2var_epi8(first, Bytes(kLumaOrder), second));
        if constexpr (kChroma) {
            const V chroma = _mm512_permutex2var_epi8(first, Bytes(kChromaOrder), second);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(cb + kPixels / 2 * n), _mm512_castsi512_si256(chroma));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(cr + kPixels / 2 * n), _mm512_extracti64x4_epi64(chroma, 1));
        }
    }
}

}  // namespace

QEL_YUY2_ROW_FUNCTIONS(AVX512, SSE2)
QEL_SIMD_TARGET_END()
