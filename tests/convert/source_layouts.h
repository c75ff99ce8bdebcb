// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Source picture layouts as the conversions' callers lay them out, and which
// source bytes a conversion may read.
#pragma once

#include <cstddef>
#include <cstdint>

// Bottom-up RGB24: rows of 3 * width bytes padded to a multiple of 4.
inline std::int32_t Rgb24Stride(std::int32_t width) { return (3 * width + 3) / 4 * 4; }

// YUY2 rows hold whole pixel pairs; an odd width ends with a pair of its own.
inline std::int32_t Yuy2RowBytes(std::int32_t width) { return 4 * ((width + 1) / 2); }

// Whether a YUY2 conversion may read byte `offset` of row `row`: the luma
// bytes of every row, and the chroma bytes of every pair of an even row.
inline bool Yuy2IsRead(std::int32_t row, std::int32_t offset, std::int32_t width) {
    if (offset % 2 == 0) return offset < 2 * width;
    return row % 2 == 0 && offset < Yuy2RowBytes(width);
}

// A YUY2 source that ends right after the last byte a conversion may read.
inline std::size_t Yuy2SourceSize(std::int32_t width, std::int32_t height, std::int32_t sourceStride) {
    const std::int32_t lastRow = height - 1;
    const std::int32_t lastRowBytes = lastRow % 2 == 0 ? Yuy2RowBytes(width) : 2 * width - 1;
    return static_cast<std::size_t>(lastRow * sourceStride + lastRowBytes);
}
