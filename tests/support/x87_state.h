// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Reading and disturbing the calling thread's x87 state, for tests of the
// plug-in's control-word guard and for decoder objects that act like ones
// doing floating point of their own.
#pragma once

#include <cstdint>

namespace x87 {

inline constexpr std::uint16_t kExceptionFlags = 0x3F;
// Bit 6 of the control word is reserved and reads back as set.
inline constexpr std::uint16_t kReservedSetBit = 0x40;

inline std::uint16_t ControlWord() {
    std::uint16_t word;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

inline std::uint16_t ExceptionFlags() {
    std::uint16_t word;
    __asm__ __volatile__("fnstsw %0" : "=m"(word));
    return word & kExceptionFlags;
}

inline void LoadControlWord(std::uint16_t word) { __asm__ __volatile__("fldcw %0" : : "m"(word) : "memory"); }

inline void ClearExceptions() { __asm__ __volatile__("fnclex" : : : "memory"); }

// 0 / 0: sets the invalid-operation flag (masked, so nothing traps).
inline void RaiseInvalidOperation() {
    __asm__ __volatile__("fldz\n\tfldz\n\tfdivrp\n\tfstp %%st(0)" : : : "memory", "st");
}

}  // namespace x87
