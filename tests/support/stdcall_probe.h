// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Tells how many bytes of its arguments a 32-bit function removed from the
// stack: the standard calling convention removes them all, cdecl none.
#pragma once

#include <cstdint>

#include "qelwmsdk/host_records.h"

// Calls entry with five pushed arguments.
inline std::uint32_t BytesRemovedByCall(IdleEntry entry) {
    std::uint32_t before, after;
    __asm__ __volatile__(
        "movl %%esp, %%esi\n\t"
        "pushl $5\n\tpushl $4\n\tpushl $3\n\tpushl $2\n\tpushl $1\n\t"
        "call *%%eax\n\t"
        "movl %%esp, %%edi\n\t"
        "movl %%esi, %%esp\n\t"
        : "=&S"(before), "=&D"(after), "+a"(entry)
        :
        : "ecx", "edx", "memory", "cc");
    return 20 - (before - after);
}
