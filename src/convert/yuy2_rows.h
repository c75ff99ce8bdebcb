// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Row functions of the YUY2 conversion: the portable reference (_C) and, with
// the same contract, x86 vector paths beside it (_SSE2, _AVX2, _AVX512) that write
// the same bytes. A row is a run of pixel pairs Y0 Cb Y1 Cr; with an odd
// width the last pixel is the first of a pair of its own. The reference reads
// exactly the bytes it copies; the vector paths also load the bytes in
// between (the chroma of a luma-only row) and ignore them, but read nothing
// beyond the last byte the reference reads. Any alignment.
#pragma once

#include <cstddef>
#include <cstdint>

// The rows of a picture: row r at source + r sourceStride and
// luma + r lumaStride; the chroma of row pair k, from its top row, at
// cb + k chromaStride and cr + k chromaStride.
struct Yuy2Rows {
    const std::uint8_t* source;
    std::ptrdiff_t sourceStride;
    std::uint8_t* luma;
    std::ptrdiff_t lumaStride;
    std::uint8_t* cb;
    std::uint8_t* cr;
    std::ptrdiff_t chromaStride;
};

// The same rows from column `columns` (even) on.
inline Yuy2Rows ColumnsFrom(const Yuy2Rows& rows, std::int32_t columns) {
    return {rows.source + 2 * columns, rows.sourceStride, rows.luma + columns, rows.lumaStride,
            rows.cb + columns / 2,     rows.cr + columns / 2, rows.chromaStride};
}

// The first `width` pixels of `height` rows (one call for a whole picture,
// so that a path sets its constants up once): the luma of every row, and the
// Cb and Cr of each of the ceil(width / 2) pairs of a row with an even index.
using Yuy2RowsFn = void (*)(const Yuy2Rows& rows, std::int32_t height, std::int32_t width);

void Yuy2RowsToPlanar_C(const Yuy2Rows& rows, std::int32_t height, std::int32_t width);
void Yuy2RowsToPlanar_SSE2(const Yuy2Rows& rows, std::int32_t height, std::int32_t width);
void Yuy2RowsToPlanar_AVX2(const Yuy2Rows& rows, std::int32_t height, std::int32_t width);
void Yuy2RowsToPlanar_AVX512(const Yuy2Rows& rows, std::int32_t height, std::int32_t width);
