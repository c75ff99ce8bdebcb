// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The row function of a YUY2 vector path: whole blocks of kPixels pixels of
// each row by the path's Yuy2BlocksToPlanar<kChroma>(row, luma, cb, cr,
// blocks), the columns left by the narrower path. Included by each path's
// file inside its target region (simd_target.h).
#pragma once

// Defines Yuy2RowsToPlanar_<isa>. The host may call with a stack aligned to
// 4 bytes only (32-bit Windows).
#define QEL_YUY2_ROW_FUNCTIONS(isa, narrower)                                                                    \
    [[gnu::force_align_arg_pointer]] void Yuy2RowsToPlanar_##isa(const Yuy2Rows& rows, std::int32_t height,     \
                                                                 std::int32_t width) {                         \
        const std::int32_t blocks = width / kPixels, done = blocks * kPixels;                                   \
        for (std::int32_t r = 0; blocks > 0 && r < height; ++r) {                                               \
            const std::uint8_t* row = rows.source + r * rows.sourceStride;                                      \
            std::uint8_t* luma = rows.luma + r * rows.lumaStride;                                               \
            if (r % 2 == 0) {                                                                                   \
                const std::ptrdiff_t chroma = r / 2 * rows.chromaStride;                                        \
                Yuy2BlocksToPlanar<true>(row, luma, rows.cb + chroma, rows.cr + chroma, blocks);                \
            } else {                                                                                            \
                Yuy2BlocksToPlanar<false>(row, luma, nullptr, nullptr, blocks);                                 \
            }                                                                                                   \
        }                                                                                                       \
        if (done < width) Yuy2RowsToPlanar_##narrower(ColumnsFrom(rows, done), height, width - done);           \
    }
