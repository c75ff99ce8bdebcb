// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Heap bytes for pictures in the benchmarks: cache-line aligned, filled with
// reproducible noise so that no conversion meets a shortcut of constant data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class ByteBuffer {
public:
    explicit ByteBuffer(std::size_t size, std::uint32_t seed = 1);

    std::uint8_t* data() { return m_bytes.get(); }
    const std::uint8_t* data() const { return m_bytes.get(); }
    std::size_t size() const { return m_size; }

private:
    struct Free {
        void operator()(std::uint8_t* bytes) const;
    };
    std::unique_ptr<std::uint8_t, Free> m_bytes;
    std::size_t m_size;
};
