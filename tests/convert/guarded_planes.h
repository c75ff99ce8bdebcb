// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Destination planes inside guarded buffers, to check that a conversion
// writes exactly its samples and nothing else: every byte of a buffer (guard
// bytes before and after the plane, row padding, samples) starts from the
// same pseudo-random pattern, so an expected copy with the expected samples
// written into it is compared with the converted one byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class GuardedPlane {
public:
    // A plane of `rows` rows of `width` samples, `stride` bytes apart.
    GuardedPlane(std::int32_t width, std::int32_t rows, std::int32_t stride, std::uint32_t seed);

    std::uint8_t* data() { return m_bytes.data() + kGuard; }
    std::int32_t stride() const { return m_stride; }
    std::uint8_t& at(std::int32_t row, std::int32_t column) { return data()[row * m_stride + column]; }
    // Sets every sample, row by row.
    void Fill(const std::vector<int>& samples);

    // Names the first byte where `actual` differs: a sample, row padding or a guard.
    friend ::testing::AssertionResult SameBytes(const char* plane, const GuardedPlane& actual,
                                                const GuardedPlane& expected);

private:
    static constexpr std::int32_t kGuard = 64;
    std::int32_t m_width, m_rows, m_stride;
    std::vector<std::uint8_t> m_bytes;
};

// The three planes of one 4:2:0 picture: chroma of ceil(width/2) x ceil(height/2).
struct PlanarPicture {
    PlanarPicture(std::int32_t width, std::int32_t height, std::int32_t strideY, std::int32_t strideU,
                  std::int32_t strideV, std::uint32_t seed = 1);
    GuardedPlane y, u, v;
};

::testing::AssertionResult SamePlanes(const PlanarPicture& actual, const PlanarPicture& expected);

// Bytes of a reproducible pseudo-random pattern.
std::vector<std::uint8_t> RandomBytes(std::size_t count, std::uint32_t seed);
