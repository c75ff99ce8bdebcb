// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Reads a fuzz input from the front, little-endian. Reading past the end
// gives zeros, so every byte string is a valid input.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

class FuzzInput {
public:
    explicit FuzzInput(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    template <typename T>
    T Take() {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        const std::size_t count = std::min(sizeof(T), m_bytes.size());
        std::memcpy(&value, m_bytes.data(), count);
        m_bytes = m_bytes.subspan(count);
        return value;
    }

    // Up to `count` bytes, fewer when the input ends first.
    std::span<const std::uint8_t> TakeBytes(std::size_t count) {
        const std::span<const std::uint8_t> taken = m_bytes.first(std::min(count, m_bytes.size()));
        m_bytes = m_bytes.subspan(taken.size());
        return taken;
    }

    std::size_t Remaining() const { return m_bytes.size(); }

private:
    std::span<const std::uint8_t> m_bytes;
};
