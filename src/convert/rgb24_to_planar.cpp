// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/convert/rgb24_to_planar.h"

#include <cstddef>

#include "platform/com/picture_sizes.h"
#include "src/convert/convert_paths.h"
#include "src/convert/path_choice.h"
#include "src/convert/rgb24_rows.h"

namespace {

// The whole picture over one path's row functions, in three passes: the 2x2
// groups, the right column of an odd width, the bottom row of an odd height;
// then the corner pixel of an odd width and height, which no pass covers and
// which gets a chroma sample of its own.
template <Rgb24RowPairsFn rowPairs, Rgb24RowFn row>
void Rgb24ToPlanarWith(const BITMAPINFOHEADER& header, std::uint8_t* planeY, std::uint8_t* planeU, std::uint8_t* planeV,
                       std::int32_t strideY, std::int32_t strideU, std::int32_t strideV, const std::uint8_t* source) {
    const std::int32_t width = header.biWidth, height = header.biHeight;
    if (width < 1 || height < 1) return;
    const auto sourceStride = static_cast<std::ptrdiff_t>(picture_sizes::BitmapStride(24, width));
    // Picture row 0 is the last row in memory.
    const auto sourceRow = [&](std::int32_t r) { return source + (height - 1 - r) * sourceStride; };
    const auto lumaRow = [&](std::int32_t r) { return planeY + static_cast<std::ptrdiff_t>(r) * strideY; };
    const auto cbRow = [&](std::int32_t k) { return planeU + static_cast<std::ptrdiff_t>(k) * strideU; };
    const auto crRow = [&](std::int32_t k) { return planeV + static_cast<std::ptrdiff_t>(k) * strideV; };
    const std::int32_t pairs = width / 2, pairRows = height / 2, lastColumn = width - 1, lastRow = height - 1;

    rowPairs({sourceRow(0), -sourceStride, planeY, strideY, planeU, strideU, planeV, strideV}, pairRows, pairs);
    if (width % 2 != 0) {
        for (std::int32_t i = 0; i < pairRows; ++i) {
            Rgb24PixelPairToPlanar(sourceRow(2 * i) + 3 * lastColumn, sourceRow(2 * i + 1) + 3 * lastColumn,
                                   lumaRow(2 * i) + lastColumn, lumaRow(2 * i + 1) + lastColumn, cbRow(i) + pairs,
                                   crRow(i) + pairs);
        }
    }
    if (height % 2 != 0) {
        row(sourceRow(lastRow), lumaRow(lastRow), cbRow(pairRows), crRow(pairRows), pairs);
        if (width % 2 != 0) {
            Rgb24PixelToPlanar(sourceRow(lastRow) + 3 * lastColumn, lumaRow(lastRow) + lastColumn,
                               cbRow(pairRows) + pairs, crRow(pairRows) + pairs);
        }
    }
}

constexpr unsigned kSsse3 = kCpuSse2 | kCpuSsse3, kAvx2 = kSsse3 | kCpuAvx2, kAvx512 = kAvx2 | kCpuAvx512Vbmi;

constexpr ConvertPath<Rgb24ToPlanarFn> kPaths[] = {
    {"C", 0, Rgb24ToPlanarWith<Rgb24RowPairsToPlanar_C, Rgb24RowToPlanar_C>},
    {"SSSE3", kSsse3, Rgb24ToPlanarWith<Rgb24RowPairsToPlanar_SSSE3, Rgb24RowToPlanar_SSSE3>},
    {"AVX2", kAvx2, Rgb24ToPlanarWith<Rgb24RowPairsToPlanar_AVX2, Rgb24RowToPlanar_AVX2>},
    {"AVX512", kAvx512, Rgb24ToPlanarWith<Rgb24RowPairsToPlanar_AVX512, Rgb24RowToPlanar_AVX512>},
};

}  // namespace

std::span<const ConvertPath<Rgb24ToPlanarFn>> Rgb24ToPlanarPaths() { return kPaths; }

const ConvertPath<Rgb24ToPlanarFn>& Rgb24ToPlanarPath() { return Rgb24ToPlanarChoice::Chosen(); }

void Rgb24ToPlanar(const BITMAPINFOHEADER& header, std::uint8_t* planeY, std::uint8_t* planeU, std::uint8_t* planeV,
                   std::int32_t strideY, std::int32_t strideU, std::int32_t strideV, const std::uint8_t* source) {
    Rgb24ToPlanarChoice::Run(header, planeY, planeU, planeV, strideY, strideU, strideV, source);
}
