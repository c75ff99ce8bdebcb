// Row functions of the RGB24 conversion: the portable reference (_C) and, with
// the same contract, x86 vector paths beside it (_SSSE3, _AVX2, _AVX512) that write the
// same bytes. Pixels are 3 bytes: blue, green, red. A row function reads only
// the bytes of the pixels it converts, in any alignment.
#pragma once

#include <cstdint>

// The 2x2 groups of the first `pairs` column pairs of two picture rows (top
// and bottom of a row pair): the luma of all four pixels into lumaTop and
// lumaBottom, the rounded-down mean of their chroma into cb[j] and cr[j].
using Rgb24RowPairFn = void (*)(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                                std::uint8_t* lumaBottom, std::uint8_t* cb, std::uint8_t* cr, std::int32_t pairs);
// The same for a lone row: groups of two pixels.
using Rgb24RowFn = void (*)(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                            std::int32_t pairs);

void Rgb24RowPairToPlanar_C(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                            std::uint8_t* lumaBottom, std::uint8_t* cb, std::uint8_t* cr, std::int32_t pairs);
void Rgb24RowPairToPlanar_SSSE3(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                                std::uint8_t* lumaBottom, std::uint8_t* cb, std::uint8_t* cr, std::int32_t pairs);
void Rgb24RowPairToPlanar_AVX2(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                               std::uint8_t* lumaBottom, std::uint8_t* cb, std::uint8_t* cr, std::int32_t pairs);
void Rgb24RowPairToPlanar_AVX512(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                                 std::uint8_t* lumaBottom, std::uint8_t* cb, std::uint8_t* cr, std::int32_t pairs);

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
