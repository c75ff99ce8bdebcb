// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The vector body of the SSE2 and AVX2 YUY2 row functions, written once over
// an instruction set's operations `Ops` and included by each file inside its
// target region (simd_target.h), after <cstdint> and the intrinsics headers.
// A block is four vectors of source bytes, twice a vector's pixels.
//
// Ops provides V and kBytes (a vector's bytes); Load and Store (any
// alignment); LoadLumaEnd(p), a vector of the kBytes - 1 bytes from p, whose
// last byte (a Cr that a luma-only row may end before) is left unread; and
// EvenBytes(a, b) and OddBytes(a, b), the even or odd bytes of a then b, in
// order.
#pragma once

template <class Ops>
constexpr std::int32_t kYuy2PackPixels = 2 * Ops::kBytes;

template <class Ops, bool kChroma>
void Yuy2PackBlocks(const std::uint8_t* row, std::uint8_t* luma, std::uint8_t* cb, std::uint8_t* cr,
                    std::int32_t blocks) {
    constexpr std::int32_t kBytes = Ops::kBytes, kPixels = kYuy2PackPixels<Ops>;
    for (std::int32_t n = 0; n < blocks; ++n) {
        const std::uint8_t* block = row + 2 * kPixels * n;
        const typename Ops::V s0 = Ops::Load(block), s1 = Ops::Load(block + kBytes), s2 = Ops::Load(block + 2 * kBytes);
        const typename Ops::V s3 = kChroma ? Ops::Load(block + 3 * kBytes) : Ops::LoadLumaEnd(block + 3 * kBytes);
        Ops::Store(luma + kPixels * n, Ops::EvenBytes(s0, s1));
        Ops::Store(luma + kPixels * n + kBytes, Ops::EvenBytes(s2, s3));
        if constexpr (kChroma) {
            const typename Ops::V chroma0 = Ops::OddBytes(s0, s1), chroma1 = Ops::OddBytes(s2, s3);
            Ops::Store(cb + kPixels / 2 * n, Ops::EvenBytes(chroma0, chroma1));
            Ops::Store(cr + kPixels / 2 * n, Ops::OddBytes(chroma0, chroma1));
        }
    }
}
