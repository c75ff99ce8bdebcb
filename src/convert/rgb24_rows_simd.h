// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The vector body of the RGB24 row functions, written once over an
// instruction set's operations `Ops` and included by each instruction set's
// file inside its target region (simd_target.h), after <cstdint> and the
// intrinsics headers.
//
// Each pixel becomes a blue-green word pair and a red-zero word pair; pmaddwd
// with the 14-bit coefficients gives the exact 32-bit sums, which are shifted
// and packed to signed words per pixel, as the scalar code computes them.
// Chroma words are summed over the group and shifted once, and the offsets
// (+16 for luma, +128 for chroma) are added to the final bytes.
//
// Ops provides:
// - V, the vector type, and kPixels, the pixels of a block;
// - Load<q>(block): the blue-green and red-zero words (a Quarter) of the q-th
//   quarter of a block, reading only within the block's 3 * kPixels bytes;
// - Pair(low, high): every 32-bit lane holding these two words;
// - Madd, Add32, Shift14 (arithmetic), Add16, and Pack32 (signed; packing
//   quarters 0 with 1 and 2 with 3 gives words in pixel order);
// - StoreLuma(luma, words, words): a block's luma;
// - StoreChroma<kRows>(cb, cr, cbSum, cbSum, crSum, crSum): a block's chroma
//   from the words summed over its kRows rows;
// - kNarrowerRowPairs, kNarrowerRow: the row functions for what is left after
//   the whole blocks.
// Rgb24MaddBlocks<Ops> is then the Blocks of rgb24_row_functions.h.
#pragma once

#include "src/convert/rgb24_row_functions.h"

template <class Ops>
[[gnu::always_inline]] inline typename Ops::V Rgb24Dot(const typename Ops::Quarter& quarter, std::int16_t blue,
                                                       std::int16_t green, std::int16_t red) {
    return Ops::Shift14(Ops::Add32(Ops::Madd(quarter.blueGreen, Ops::Pair(blue, green)),
                                   Ops::Madd(quarter.redZero, Ops::Pair(red, 0))));
}

template <class Ops>
struct Rgb24Words {
    typename Ops::V y, cb, cr;
};

// The luma, Cb and Cr words of half a block of one row: quarters 2 * kHalf
// and 2 * kHalf + 1.
template <class Ops, int kHalf>
[[gnu::always_inline]] inline Rgb24Words<Ops> Rgb24HalfBlock(const std::uint8_t* block) {
    const typename Ops::Quarter a = Ops::template Load<2 * kHalf>(block);
    const typename Ops::Quarter b = Ops::template Load<2 * kHalf + 1>(block);
    return {Ops::Pack32(Rgb24Dot<Ops>(a, 1606, 8258, 4211), Rgb24Dot<Ops>(b, 1606, 8258, 4211)),
            Ops::Pack32(Rgb24Dot<Ops>(a, 7193, -4768, -2425), Rgb24Dot<Ops>(b, 7193, -4768, -2425)),
            Ops::Pack32(Rgb24Dot<Ops>(a, -1163, -6029, 7193), Rgb24Dot<Ops>(b, -1163, -6029, 7193))};
}

template <class Ops>
struct Rgb24MaddBlocks {
    static constexpr std::int32_t kPixels = Ops::kPixels;
    static constexpr Rgb24RowPairsFn kNarrowerRowPairs = Ops::kNarrowerRowPairs;
    static constexpr Rgb24RowFn kNarrowerRow = Ops::kNarrowerRow;

    static void PairBlocks(const Rgb24RowPairs& rows, std::int32_t rowPairs, std::int32_t blocks) {
        for (std::int32_t i = 0; i < rowPairs; ++i) {
            auto [top, bottom, lumaTop, lumaBottom, cb, cr] = PairAt(rows, i);
            for (std::int32_t n = 0; n < blocks; ++n) {
                Rgb24Words<Ops> first = Rgb24HalfBlock<Ops, 0>(top), second = Rgb24HalfBlock<Ops, 1>(top);
                Ops::StoreLuma(lumaTop, first.y, second.y);
                const Rgb24Words<Ops> firstBelow = Rgb24HalfBlock<Ops, 0>(bottom);
                first.cb = Ops::Add16(first.cb, firstBelow.cb);
                first.cr = Ops::Add16(first.cr, firstBelow.cr);
                const Rgb24Words<Ops> secondBelow = Rgb24HalfBlock<Ops, 1>(bottom);
                Ops::StoreLuma(lumaBottom, firstBelow.y, secondBelow.y);
                second.cb = Ops::Add16(second.cb, secondBelow.cb);
                second.cr = Ops::Add16(second.cr, secondBelow.cr);
                Ops::template StoreChroma<2>(cb, cr, first.cb, second.cb, first.cr, second.cr);
                top += 3 * kPixels;
                bottom += 3 * kPixels;
                lumaTop += kPixels;
                lumaBottom += kPixels;
                cb += kPixels / 2;
                cr += kPixels / 2;
            }
        }
    }

    static void RowBlocks(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                          std::int32_t blocks) {
        for (std::int32_t n = 0; n < blocks; ++n) {
            const Rgb24Words<Ops> first = Rgb24HalfBlock<Ops, 0>(row), second = Rgb24HalfBlock<Ops, 1>(row);
            Ops::StoreLuma(luma, first.y, second.y);
            Ops::template StoreChroma<1>(cb, cr, first.cb, second.cb, first.cr, second.cr);
            row += 3 * kPixels;
            luma += kPixels;
            cb += kPixels / 2;
            cr += kPixels / 2;
        }
    }
};
