// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/convert/guarded_planes.h"

#include <random>

// Builds planes inside larger guarded buffers and compares two of them byte for byte. The seed
// alone decides a buffer's starting bytes, so two planes built with the same sizes and seed stay
// equal until something writes to one of them. Tests fill one with expected samples, let a
// conversion write into the other, and SamePlanes then hands each pair of planes to SameBytes.
std::vector<std::uint8_t> RandomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    return bytes;
}

GuardedPlane::GuardedPlane(std::int32_t width, std::int32_t rows, std::int32_t stride, std::uint32_t seed)
    : m_width(width),
      m_rows(rows),
      m_stride(stride),
      m_bytes(RandomBytes(static_cast<std::size_t>(2 * kGuard + rows * stride), seed)) {}

void GuardedPlane::Fill(const std::vector<int>& samples) {
    // A wrong count leaves only Fill, with the plane still holding its starting pattern; the
    // calling test runs on.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(m_width * m_rows));
    for (std::int32_t r = 0; r < m_rows; ++r) {
        for (std::int32_t c = 0; c < m_width; ++c) at(r, c) = static_cast<std::uint8_t>(samples[r * m_width + c]);
    }
}

::testing::AssertionResult SameBytes(const char* plane, const GuardedPlane& actual, const GuardedPlane& expected) {
    // Both planes must have been built with the same sizes: the index runs over the size of
    // `expected`, whose geometry also names the byte.
    for (std::size_t i = 0; i < expected.m_bytes.size(); ++i) {
        if (actual.m_bytes[i] == expected.m_bytes[i]) continue;
        const std::int32_t offset = static_cast<std::int32_t>(i) - GuardedPlane::kGuard;
        auto failure = ::testing::AssertionFailure() << plane << " byte " << offset << " is " << int{actual.m_bytes[i]}
                                                     << ", expected " << int{expected.m_bytes[i]} << ": ";
        // Guards have to be ruled out before the division, which would otherwise put offset -1 in
        // row 0.
        if (offset < 0 || offset >= expected.m_rows * expected.m_stride) return failure << "guard byte";
        const std::int32_t row = offset / expected.m_stride, column = offset % expected.m_stride;
        failure << (column < expected.m_width ? "sample" : "row padding") << " at row " << row << ", column " << column;
        return failure;
    }
    return ::testing::AssertionSuccess();
}

// Chroma sizes round up, so a 5x3 picture has 3x2 chroma samples. Each plane has a seed of its
// own.
PlanarPicture::PlanarPicture(std::int32_t width, std::int32_t height, std::int32_t strideY, std::int32_t strideU,
                             std::int32_t strideV, std::uint32_t seed)
    : y(width, height, strideY, seed),
      u((width + 1) / 2, (height + 1) / 2, strideU, seed + 1),
      v((width + 1) / 2, (height + 1) / 2, strideV, seed + 2) {}

::testing::AssertionResult SamePlanes(const PlanarPicture& actual, const PlanarPicture& expected) {
    for (const auto& [name, a, e] : {std::tuple{"Y", &actual.y, &expected.y}, std::tuple{"Cb", &actual.u, &expected.u},
                                     std::tuple{"Cr", &actual.v, &expected.v}}) {
        if (auto same = SameBytes(name, *a, *e); !same) return same;
    }
    return ::testing::AssertionSuccess();
}
