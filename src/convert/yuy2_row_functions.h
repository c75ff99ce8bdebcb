// The two row functions of a YUY2 vector path: whole blocks of kPixels
// pixels by the path's Yuy2BlocksToPlanar<kChroma>(row, luma, cb, cr,
// blocks), the rest by the narrower path's row functions. Included by each
// path's file inside its target region (simd_target.h).
#pragma once

// Defines Yuy2RowToLumaChroma_<isa> and Yuy2RowToLuma_<isa>. The host may
// call with a stack aligned to 4 bytes only (32-bit Windows).
#define QEL_YUY2_ROW_FUNCTIONS(isa, narrower)                                                                     \
    [[gnu::force_align_arg_pointer]] void Yuy2RowToLumaChroma_##isa(const std::uint8_t* row, std::uint8_t* luma, \
                                                                    std::uint8_t* cb, std::uint8_t* cr,          \
                                                                    std::int32_t width) {                        \
        const std::int32_t blocks = width / kPixels, done = blocks * kPixels;                                    \
        Yuy2BlocksToPlanar<true>(row, luma, cb, cr, blocks);                                                     \
        Yuy2RowToLumaChroma_##narrower(row + 2 * done, luma + done, cb + done / 2, cr + done / 2, width - done); \
    }                                                                                                            \
    [[gnu::force_align_arg_pointer]] void Yuy2RowToLuma_##isa(const std::uint8_t* row, std::uint8_t* luma,       \
                                                              std::int32_t width) {                              \
        const std::int32_t blocks = width / kPixels, done = blocks * kPixels;                                    \
        Yuy2BlocksToPlanar<false>(row, luma, nullptr, nullptr, blocks);                                          \
        Yuy2RowToLuma_##narrower(row + 2 * done, luma + done, width - done);                                     \
    }
