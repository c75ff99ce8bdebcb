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
// - kNarrowerRowPair, kNarrowerRow: the row functions for what is left after
//   the whole blocks.
#pragma once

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

// Blocks of Ops::kPixels pixels of kRows rows: 2 for a row pair, 1 for a lone row.
template <class Ops, int kRows>
void Rgb24BlocksToPlanar(const std::uint8_t* const* rows, std::uint8_t* const* luma, std::uint8_t* cb, std::uint8_t* cr,
                         std::int32_t blocks) {
    constexpr std::int32_t kPixels = Ops::kPixels;
    for (std::int32_t n = 0; n < blocks; ++n) {
        const std::uint8_t* block = rows[0] + 3 * kPixels * n;
        Rgb24Words<Ops> first = Rgb24HalfBlock<Ops, 0>(block), second = Rgb24HalfBlock<Ops, 1>(block);
        Ops::StoreLuma(luma[0] + kPixels * n, first.y, second.y);
        if constexpr (kRows == 2) {
            const std::uint8_t* below = rows[1] + 3 * kPixels * n;
            const Rgb24Words<Ops> firstBelow = Rgb24HalfBlock<Ops, 0>(below);
            const Rgb24Words<Ops> secondBelow = Rgb24HalfBlock<Ops, 1>(below);
            Ops::StoreLuma(luma[1] + kPixels * n, firstBelow.y, secondBelow.y);
            first.cb = Ops::Add16(first.cb, firstBelow.cb);
            first.cr = Ops::Add16(first.cr, firstBelow.cr);
            second.cb = Ops::Add16(second.cb, secondBelow.cb);
            second.cr = Ops::Add16(second.cr, secondBelow.cr);
        }
        Ops::template StoreChroma<kRows>(cb + kPixels / 2 * n, cr + kPixels / 2 * n, first.cb, second.cb, first.cr,
                                         second.cr);
    }
}

template <class Ops>
void Rgb24RowPairToPlanarWith(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* lumaTop,
                              std::uint8_t* lumaBottom, std::uint8_t* cb, std::uint8_t* cr, std::int32_t pairs) {
    const std::int32_t blocks = pairs / (Ops::kPixels / 2), done = blocks * (Ops::kPixels / 2);
    const std::uint8_t* const rows[] = {top, bottom};
    std::uint8_t* const luma[] = {lumaTop, lumaBottom};
    Rgb24BlocksToPlanar<Ops, 2>(rows, luma, cb, cr, blocks);
    Ops::kNarrowerRowPair(top + 6 * done, bottom + 6 * done, lumaTop + 2 * done, lumaBottom + 2 * done, cb + done,
                          cr + done, pairs - done);
}

template <class Ops>
void Rgb24RowToPlanarWith(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                          std::int32_t pairs) {
    const std::int32_t blocks = pairs / (Ops::kPixels / 2), done = blocks * (Ops::kPixels / 2);
    Rgb24BlocksToPlanar<Ops, 1>(&row, &luma, cb, cr, blocks);
    Ops::kNarrowerRow(row + 6 * done, luma + 2 * done, cb + done, cr + done, pairs - done);
}
