/*
 * Splits YUY2 rows into separate planes one pixel at a time; the SSE2 functions finish their rows
 * here.
 */
#include "src/convert/yuy2_rows.h"

void Yuy2RowToLumaChroma_C(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                           std::int32_t width) {
    for (std::int32_t c = 0; c < width; ++c) {
        luma[c] = row[2 * c];
        // Width 3 still reads byte 7, the last pair's Cr.
        if (c % 2 == 0) {
            cb[c / 2] = row[2 * c + 1];
            cr[c / 2] = row[2 * c + 3];
        }
    }
}

void Yuy2RowToLuma_C(const std::uint8_t* row, std::uint8_t* luma, std::int32_t width) {
    for (std::int32_t c = 0; c < width; ++c) luma[c] = row[2 * c];
}
