// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Audio block durations and the joining of block timestamps, written so that
// no intermediate value overflows.
#pragma once

#include <cstdint>

#include "platform/com/time_units.h"

namespace audio_timing {

inline constexpr std::int64_t kJoinDistance = 1000000;  // 0.1 s in 100-ns units
inline constexpr std::int64_t kNoTimestamp = -1;

// (bitsPerSample * channels * sampleRate) / 8, the product wrapping modulo
// 2^32 and the division truncating toward zero, as in 32-bit arithmetic.
constexpr std::int32_t BytesPerSecond(std::int32_t bitsPerSample, std::int32_t channels, std::int32_t sampleRate) {
    const std::uint32_t product = static_cast<std::uint32_t>(bitsPerSample) * static_cast<std::uint32_t>(channels) *
                                  static_cast<std::uint32_t>(sampleRate);
    return static_cast<std::int32_t>(product) / 8;
}

// length * 10,000,000 / bytesPerSecond; the low 32 bits of the quotient.
// Bytes per second wrap to 0 when one second of PCM is a multiple of 2^29
// bytes (a capacity the set-up accepts): such a block gets no duration
// instead of a division by zero.
constexpr std::int32_t BlockDuration(std::uint32_t length, std::int32_t bytesPerSecond) {
    if (bytesPerSecond == 0) return 0;
    const std::int64_t product = static_cast<std::int64_t>(static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(kTimeUnitsPerSecond));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(product / bytesPerSecond));
}

// |a - b| on the full signed 64-bit values, exact for every pair.
constexpr std::uint64_t Distance(std::int64_t a, std::int64_t b) {
    const std::uint64_t ua = static_cast<std::uint64_t>(a), ub = static_cast<std::uint64_t>(b);
    return a >= b ? ua - ub : ub - ua;
}

// The timestamp a block is given: the end of the previous block when it
// starts within 0.1 s of it, else its own.
constexpr std::int64_t JoinedTimestamp(std::int64_t timestamp, std::int64_t lastTimestamp, std::int64_t lastDuration) {
    if (lastTimestamp == kNoTimestamp) return timestamp;
    const std::int64_t expected =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(lastTimestamp) + static_cast<std::uint64_t>(lastDuration));
    return Distance(timestamp, expected) <= static_cast<std::uint64_t>(kJoinDistance) ? expected : timestamp;
}

}  // namespace audio_timing
