// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Runs a decoder object's output call under a fixed x87 control word: all
// exceptions masked, 64-bit precision, round to nearest, infinity control set.
// The caller's word comes back afterwards, and exception flags raised in
// between are cleared, so neither side sees the other's floating-point state.
#pragma once

#include <cstdint>

class X87ControlGuard {
public:
    static constexpr std::uint16_t kControlWord = 0x133F;

    X87ControlGuard() : m_saved(Exchange(kControlWord)) {}
    ~X87ControlGuard() { Exchange(m_saved); }
    X87ControlGuard(const X87ControlGuard&) = delete;
    X87ControlGuard& operator=(const X87ControlGuard&) = delete;

    static std::uint16_t Read() {
        std::uint16_t word;
        __asm__ __volatile__("fnstcw %0" : "=m"(word));
        return word;
    }

private:
    // Stores the word in force, clears the exception flags, loads the new one.
    static std::uint16_t Exchange(std::uint16_t next) {
        const std::uint16_t current = Read();
        __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(next) : "memory");
        return current;
    }

    std::uint16_t m_saved;
};
