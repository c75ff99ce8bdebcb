// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/convert/yuy2_rows.h"

// Splits packed pixel pairs into planes: even bytes of every row become luma, while chroma is
// taken from even rows alone, never averaged with the row below.
void Yuy2RowsToPlanar_C(const Yuy2Rows& rows, std::int32_t height, std::int32_t width) {
    for (std::int32_t r = 0; r < height; ++r) {
        const std::uint8_t* row = rows.source + r * rows.sourceStride;
        std::uint8_t* luma = rows.luma + r * rows.lumaStride;
        for (std::int32_t c = 0; c < width; ++c) luma[c] = row[2 * c];
        if (r % 2 != 0) continue;
        std::uint8_t* cb = rows.cb + r / 2 * rows.chromaStride;
        std::uint8_t* cr = rows.cr + r / 2 * rows.chromaStride;
        // An odd width still reads its last pair's chroma: width 5 reads up to byte 11 and writes
        // three samples per plane.
        for (std::int32_t c = 0; c < width; c += 2) {
            cb[c / 2] = row[2 * c + 1];
            cr[c / 2] = row[2 * c + 3];
        }
    }
}
