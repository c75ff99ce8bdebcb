// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The two row functions of an RGB24 vector path, from its block functions:
// whole blocks of Blocks::kPixels pixels, then the narrower path's row
// functions for the columns left. Included by each path's file inside its
// target region (simd_target.h), after <cstdint> and rgb24_rows.h.
//
// Blocks provides kPixels, the narrower path's functions kNarrowerRowPairs and
// kNarrowerRow, and
//   PairBlocks(rows, rowPairs, blocks): the first `blocks` blocks of every row pair;
//   RowBlocks(row, luma, cb, cr, blocks): those of a lone row.
#pragma once

template <class Blocks>
void Rgb24RowPairsWith(const Rgb24RowPairs& rows, std::int32_t rowPairs, std::int32_t pairs) {
    const std::int32_t blocks = pairs / (Blocks::kPixels / 2), done = blocks * (Blocks::kPixels / 2);
    if (blocks > 0) Blocks::PairBlocks(rows, rowPairs, blocks);
    if (done < pairs) Blocks::kNarrowerRowPairs(ColumnsFrom(rows, done), rowPairs, pairs - done);
}

template <class Blocks>
void Rgb24RowWith(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                  std::int32_t pairs) {
    const std::int32_t blocks = pairs / (Blocks::kPixels / 2), done = blocks * (Blocks::kPixels / 2);
    if (blocks > 0) Blocks::RowBlocks(row, luma, cb, cr, blocks);
    if (done < pairs) Blocks::kNarrowerRow(row + 6 * done, luma + 2 * done, cb + done, cr + done, pairs - done);
}

// Defines Rgb24RowPairsToPlanar_<isa> and Rgb24RowToPlanar_<isa> over Blocks.
// The host may call with a stack aligned to 4 bytes only (32-bit Windows).
#define QEL_RGB24_ROW_FUNCTIONS(isa, Blocks)                                                                       \
    [[gnu::force_align_arg_pointer]] void Rgb24RowPairsToPlanar_##isa(const Rgb24RowPairs& rows,                   \
                                                                      std::int32_t rowPairs, std::int32_t pairs) { \
        Rgb24RowPairsWith<Blocks>(rows, rowPairs, pairs);                                                          \
    }                                                                                                              \
    [[gnu::force_align_arg_pointer]] void Rgb24RowToPlanar_##isa(const std::uint8_t* row, std::uint8_t* luma,      \
                                                                 std::uint8_t* cb, std::uint8_t* cr,               \
                                                                 std::int32_t pairs) {                             \
        Rgb24RowWith<Blocks>(row, luma, cb, cr, pairs);                                                            \
    }
