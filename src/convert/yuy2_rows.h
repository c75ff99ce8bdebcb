// Row functions of the YUY2 conversion: the portable reference (_C) and, with
// the same contract, x86 vector paths beside it (_SSE2, _AVX2, _AVX512) that write
// the same bytes. A row is a run of pixel pairs Y0 Cb Y1 Cr; with an odd
// width the last pixel is the first of a pair of its own. The reference reads
// exactly the bytes it copies; the vector paths also load the bytes in
// between (the chroma of a luma-only row) and ignore them, but read nothing
// beyond the last byte the reference reads. Any alignment.
#pragma once

#include <cstdint>

// A row with an even index: the luma of `width` pixels, and the Cb and Cr of
// each of its ceil(width / 2) pairs.
using Yuy2LumaChromaRowFn = void (*)(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                                     std::int32_t width);
// A row with an odd index: the luma of `width` pixels.
using Yuy2LumaRowFn = void (*)(const std::uint8_t* row, std::uint8_t* luma, std::int32_t width);

void Yuy2RowToLumaChroma_C(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                           std::int32_t width);
void Yuy2RowToLumaChroma_SSE2(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                              std::int32_t width);
void Yuy2RowToLumaChroma_AVX2(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                              std::int32_t width);
void Yuy2RowToLumaChroma_AVX512(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                                std::int32_t width);

void Yuy2RowToLuma_C(const std::uint8_t* row, std::uint8_t* luma, std::int32_t width);
void Yuy2RowToLuma_SSE2(const std::uint8_t* row, std::uint8_t* luma, std::int32_t width);
void Yuy2RowToLuma_AVX2(const std::uint8_t* row, std::uint8_t* luma, std::int32_t width);
void Yuy2RowToLuma_AVX512(const std::uint8_t* row, std::uint8_t* luma, std::int32_t width);
