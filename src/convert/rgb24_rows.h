// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Row functions of the RGB24 conversion: the portable reference (_C) and, with
// the same contract, x86 vector paths beside it (_SSSE3, _AVX2, _AVX512) that write the
// same bytes. Pixels are 3 bytes: blue, green, red. A row function reads only
// the bytes of the pixels it converts, in any alignment.
#pragma once

#include <cstddef>
#include <cstdint>

// The rows of a picture's row pairs: pair i's top source row is at
// top + 2 i sourceStep and its bottom row one sourceStep further (negative
// for a bottom-up picture); its luma rows at luma + 2 i lumaStride and one
// lumaStride further, its chroma rows at cb + i cbStride and cr + i crStride.
struct Rgb24RowPairs {
    const std::uint8_t* top;
    std::ptrdiff_t sourceStep;
    std::uint8_t* luma;
    std::ptrdiff_t lumaStride;
    std::uint8_t* cb;
    std::ptrdiff_t cbStride;
    std::uint8_t* cr;
    std::ptrdiff_t crStride;
};

// Row pair i's rows.
struct Rgb24RowPair {
    const std::uint8_t* top;
    const std::uint8_t* bottom;
    std::uint8_t* lumaTop;
    std::uint8_t* lumaBottom;
    std::uint8_t* cb;
    std::uint8_t* cr;
};

inline Rgb24RowPair PairAt(const Rgb24RowPairs& rows, std::int32_t i) {
    const std::uint8_t* top = rows.top + 2 * i * rows.sourceStep;
    std::uint8_t* lumaTop = rows.luma + 2 * i * rows.lumaStride;
    return {top, top + rows.sourceStep, lumaTop, lumaTop + rows.lumaStride, rows.cb + i * rows.cbStride,
            rows.cr + i * rows.crStride};
}

// The same rows from column pair `pairs` on.
inline Rgb24RowPairs ColumnsFrom(const Rgb24RowPairs& rows, std::int32_t pairs) {
    return {rows.top + 6 * pairs, rows.sourceStep, rows.luma + 2 * pairs, rows.lumaStride,
            rows.cb + pairs,      rows.cbStride,   rows.cr + pairs,       rows.crStride};
}

// The 2x2 groups of the first `pairs` column pairs of `rowPairs` row pairs
// (one call for a whole picture, so that a path sets its constants up once):
// the luma of all four pixels, the rounded-down mean of their chroma.
using Rgb24RowPairsFn = void (*)(const Rgb24RowPairs& rows, std::int32_t rowPairs, std::int32_t pairs);
// The same for a lone row: groups of two pixels.
using Rgb24RowFn = void (*)(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                            std::int32_t pairs);

void Rgb24RowPairsToPlanar_C(const Rgb24RowPairs& rows, std::int32_t rowPairs, std::int32_t pairs);
void Rgb24RowPairsToPlanar_SSSE3(const Rgb24RowPairs& rows, std::int32_t rowPairs, std::int32_t pairs);
void Rgb24RowPairsToPlanar_AVX2(const Rgb24RowPairs& rows, std::int32_t rowPairs, std::int32_t pairs);
void Rgb24RowPairsToPlanar_AVX512(const Rgb24RowPairs& rows, std::int32_t rowPairs, std::int32_t pairs);

void Rgb24RowToPlanar_C(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                        std::int32_t pairs);
void Rgb24RowToPlanar_SSSE3(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                            std::int32_t pairs);
void Rgb24RowToPlanar_AVX2(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                           std::int32_t pairs);
void Rgb24RowToPlanar_AVX512(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                             std::int32_t pairs);

// Two pixels whose group the picture edge cut in half, sharing one chroma sample.
void Rgb24PixelPairToPlanar(const std::uint8_t* first, const std::uint8_t* second, std::uint8_t* lumaFirst,
                            std::uint8_t* lumaSecond, std::uint8_t* cb, std::uint8_t* cr);
// The corner pixel of a picture of odd width and height: a group of its own.
void Rgb24PixelToPlanar(const std::uint8_t* pixel, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr);
