// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/byte_buffer.h"

#include <cstdlib>
#include <new>
#include <random>

namespace {

// Backs ByteBuffer with memory from aligned_alloc, which the unique_ptr's deleter gives back
// through std::free, and fills it from a seeded Mersenne Twister.
constexpr std::size_t kAlignment = 64;

std::uint8_t* AllocateAligned(std::size_t size) {
    // Rounds up to a multiple of the alignment: 100 becomes 128. A size of 0 stays 0 here and is
    // raised to 64 below.
    const std::size_t rounded = (size + kAlignment - 1) / kAlignment * kAlignment;
    void* bytes = std::aligned_alloc(kAlignment, rounded == 0 ? kAlignment : rounded);
    if (bytes == nullptr) throw std::bad_alloc();
    return static_cast<std::uint8_t*>(bytes);
}

}  // namespace

void ByteBuffer::Free::operator()(std::uint8_t* bytes) const { std::free(bytes); }

ByteBuffer::ByteBuffer(std::size_t size, std::uint32_t seed) : m_bytes(AllocateAligned(size)), m_size(size) {
    std::mt19937 noise(seed);
    for (std::size_t i = 0; i < size; ++i) m_bytes.get()[i] = static_cast<std::uint8_t>(noise());
}
