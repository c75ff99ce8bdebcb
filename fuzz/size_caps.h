// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What the targets let through to pfnCreate, as FFmpeg's decoder fuzzers cap
// pixels and samples: storage sized from a fuzzed field costs its allocation
// and page faults on every execution and reaches no code a small picture
// does not. Sizes beyond 32 bits still run: the plug-in must refuse those
// before it allocates anything.
#pragma once

#include <cstdint>

#include "qelwmsdk/host_records.h"

// 1920x1080 fits, and so does the largest sample (1600x900). The packet
// targets cap each family nearer its seeds (stream_families.cpp).
inline constexpr std::int64_t kMaxPixels = 1 << 21;
// One second of 16-bit PCM at 96 kHz with 8 channels fits.
inline constexpr std::int64_t kMaxPcmSecond = 1 << 21;

inline std::int64_t SizeMagnitude(std::int64_t value) { return value < 0 ? -value : value; }

// False when the stream's picture or second of PCM lies above its cap and
// within 32 bits, where the plug-in would allocate it.
inline bool WithinSizeCaps(const StreamInfo& stream, std::int64_t maxPixels = kMaxPixels) {
    const std::int64_t size =
        stream.kind == kStreamKindVideo
            ? SizeMagnitude(stream.width) * SizeMagnitude(stream.height)
            : SizeMagnitude(static_cast<std::int64_t>(stream.sampleRate) * stream.channels * 2);
    const std::int64_t cap = stream.kind == kStreamKindVideo ? maxPixels : kMaxPcmSecond;
    return size <= cap || size > INT32_MAX;
}
