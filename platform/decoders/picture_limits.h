// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The picture sizes the decoder objects take, in input and output types
// alike: the platform's own video decoder objects refuse 0 and anything
// beyond 4096 in either direction.
#pragma once

#include <cstdint>

namespace decoders {

inline constexpr std::int32_t kMaxPictureDimension = 4096;

constexpr bool IsPictureDimension(std::int64_t value) { return value >= 1 && value <= kMaxPictureDimension; }

}  // namespace decoders
