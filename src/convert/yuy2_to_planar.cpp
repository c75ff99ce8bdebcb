#include "src/convert/yuy2_to_planar.h"

#include <cstddef>

namespace {

// A row with an even index: luma and the chroma of every pixel pair.
void Yuy2RowToLumaChroma_C(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                           std::int32_t width) {
    for (std::int32_t c = 0; c < width; ++c) {
        luma[c] = row[2 * c];
        if (c % 2 == 0) {
            cb[c / 2] = row[2 * c + 1];
            cr[c / 2] = row[2 * c + 3];
        }
    }
}

// A row with an odd index: its chroma is dropped unread.
void Yuy2RowToLuma_C(const std::uint8_t* row, std::uint8_t* luma, std::int32_t width) {
    for (std::int32_t c = 0; c < width; ++c) luma[c] = row[2 * c];
}

}  // namespace

void Yuy2ToPlanar(const std::uint8_t* source, std::uint8_t* planeY, std::int32_t strideY, std::uint8_t* planeU,
                  std::uint8_t* planeV, std::int32_t strideUV, std::int32_t width, std::int32_t height,
                  std::int32_t sourceStride) {
    if (width < 1 || height < 1) return;
    for (std::int32_t r = 0; r < height; ++r) {
        const std::uint8_t* row = source + static_cast<std::ptrdiff_t>(r) * sourceStride;
        std::uint8_t* luma = planeY + static_cast<std::ptrdiff_t>(r) * strideY;
        if (r % 2 == 0) {
            const std::ptrdiff_t chromaOffset = static_cast<std::ptrdiff_t>(r / 2) * strideUV;
            Yuy2RowToLumaChroma_C(row, luma, planeU + chromaOffset, planeV + chromaOffset, width);
        } else {
            Yuy2RowToLuma_C(row, luma, width);
        }
    }
}
