#include "src/convert/rgb24_to_planar.h"

#include <array>
#include <cstddef>

namespace {

// k * i for every byte value i, built by the compiler: five of the eight
// products of a pixel are looked up instead of multiplied.
template <std::int32_t k>
constexpr std::array<std::int32_t, 256> ProductTable() {
    std::array<std::int32_t, 256> table{};
    for (std::int32_t i = 0; i < 256; ++i) table[i] = k * i;
    return table;
}

constexpr std::array<std::int32_t, 256> kTimes7193 = ProductTable<7193>();
constexpr std::array<std::int32_t, 256> kTimes8258 = ProductTable<8258>();
constexpr std::array<std::int32_t, 256> kTimes1163 = ProductTable<1163>();
constexpr std::array<std::int32_t, 256> kTimes1606 = ProductTable<1606>();
constexpr std::array<std::int32_t, 256> kTimes4768 = ProductTable<4768>();

struct Sample {
    std::int32_t y, cb, cr;
};

// One pixel (blue, green, red bytes). >> rounds a negative sum toward minus
// infinity; every result lies in 16..239, so it is stored without clamping.
Sample ConvertPixel(const std::uint8_t* bgr) {
    const std::uint8_t b = bgr[0], g = bgr[1], r = bgr[2];
    return {((kTimes1606[b] + kTimes8258[g] + 4211 * r) >> 14) + 16,
            ((kTimes7193[b] - kTimes4768[g] - 2425 * r) >> 14) + 128,
            ((kTimes7193[r] - kTimes1163[b] - 6029 * g) >> 14) + 128};
}

// Two pixels that share one chroma sample: a half of a 2x2 group that the
// picture edge cut off.
void StorePair(const Sample& first, const Sample& second, std::uint8_t* lumaFirst, std::uint8_t* lumaSecond,
               std::uint8_t* cb, std::uint8_t* cr) {
    *lumaFirst = static_cast<std::uint8_t>(first.y);
    *lumaSecond = static_cast<std::uint8_t>(second.y);
    *cb = static_cast<std::uint8_t>((first.cb + second.cb) >> 1);
    *cr = static_cast<std::uint8_t>((first.cr + second.cr) >> 1);
}

// The 2x2 groups of one row pair, `pairs` of them from the left.
void Rgb24RowPairToPlanar_C(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                            std::uint8_t* lumaBottom, std::uint8_t* cb, std::uint8_t* cr, std::int32_t pairs) {
    for (std::int32_t j = 0; j < pairs; ++j) {
        const Sample s0 = ConvertPixel(top + 6 * j), s1 = ConvertPixel(top + 6 * j + 3);
        const Sample s2 = ConvertPixel(bottom + 6 * j), s3 = ConvertPixel(bottom + 6 * j + 3);
        lumaTop[2 * j] = static_cast<std::uint8_t>(s0.y);
        lumaTop[2 * j + 1] = static_cast<std::uint8_t>(s1.y);
        lumaBottom[2 * j] = static_cast<std::uint8_t>(s2.y);
        lumaBottom[2 * j + 1] = static_cast<std::uint8_t>(s3.y);
        cb[j] = static_cast<std::uint8_t>((s0.cb + s1.cb + s2.cb + s3.cb) >> 2);
        cr[j] = static_cast<std::uint8_t>((s0.cr + s1.cr + s2.cr + s3.cr) >> 2);
    }
}

// The column pairs of a lone bottom row.
void Rgb24RowToPlanar_C(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                        std::int32_t pairs) {
    for (std::int32_t j = 0; j < pairs; ++j) {
        StorePair(ConvertPixel(row + 6 * j), ConvertPixel(row + 6 * j + 3), luma + 2 * j, luma + 2 * j + 1, cb + j,
                  cr + j);
    }
}

}  // namespace

void Rgb24ToPlanar(const BITMAPINFOHEADER& header, std::uint8_t* planeY, std::uint8_t* planeU, std::uint8_t* planeV,
                   std::int32_t strideY, std::int32_t strideU, std::int32_t strideV, const std::uint8_t* source) {
    const std::int32_t width = header.biWidth, height = header.biHeight;
    if (width < 1 || height < 1) return;
    const std::ptrdiff_t sourceStride = ((24 * width + 31) >> 3) & ~3;
    // Picture row 0 is the last row in memory.
    const auto sourceRow = [&](std::int32_t r) { return source + (height - 1 - r) * sourceStride; };
    const auto lumaRow = [&](std::int32_t r) { return planeY + static_cast<std::ptrdiff_t>(r) * strideY; };
    const auto cbRow = [&](std::int32_t k) { return planeU + static_cast<std::ptrdiff_t>(k) * strideU; };
    const auto crRow = [&](std::int32_t k) { return planeV + static_cast<std::ptrdiff_t>(k) * strideV; };
    const std::int32_t pairs = width / 2, rowPairs = height / 2;

    for (std::int32_t i = 0; i < rowPairs; ++i) {
        Rgb24RowPairToPlanar_C(sourceRow(2 * i), sourceRow(2 * i + 1), lumaRow(2 * i), lumaRow(2 * i + 1), cbRow(i),
                               crRow(i), pairs);
    }
    const std::int32_t lastColumn = width - 1, lastRow = height - 1;
    if (width % 2 != 0) {
        for (std::int32_t i = 0; i < rowPairs; ++i) {
            StorePair(ConvertPixel(sourceRow(2 * i) + 3 * lastColumn), ConvertPixel(sourceRow(2 * i + 1) + 3 * lastColumn),
                      lumaRow(2 * i) + lastColumn, lumaRow(2 * i + 1) + lastColumn, cbRow(i) + pairs,
                      crRow(i) + pairs);
        }
    }
    if (height % 2 != 0) {
        Rgb24RowToPlanar_C(sourceRow(lastRow), lumaRow(lastRow), cbRow(rowPairs), crRow(rowPairs), pairs);
        // The corner pixel has a chroma sample of its own, so no sample of an
        // odd-sized picture is left unwritten.
        if (width % 2 != 0) {
            const Sample corner = ConvertPixel(sourceRow(lastRow) + 3 * lastColumn);
            lumaRow(lastRow)[lastColumn] = static_cast<std::uint8_t>(corner.y);
            cbRow(rowPairs)[pairs] = static_cast<std::uint8_t>(corner.cb);
            crRow(rowPairs)[pairs] = static_cast<std::uint8_t>(corner.cr);
        }
    }
}
