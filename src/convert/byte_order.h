// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Index vectors of the byte permutations (vpermb, vpermt2b) of the AVX-512
// paths, made by the compiler from a rule: byte i of a permutation's result
// is byte from[i] of its source (of its two sources, from 64 on the second).
#pragma once

#include <cstdint>

struct ByteOrder {
    alignas(64) std::uint8_t from[64];
};

template <class Source>
constexpr ByteOrder MakeOrder(Source source) {
    ByteOrder order{};
    for (int i = 0; i < 64; ++i) order.from[i] = static_cast<std::uint8_t>(source(i));
    return order;
}
