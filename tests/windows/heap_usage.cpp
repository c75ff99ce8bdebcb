// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/windows/heap_usage.h"

#include <windows.h>

#include <vector>

// Sums the data bytes of the busy blocks by walking each process heap under its lock.
std::int64_t BusyHeapBytes() {
    // The number of heaps can grow between the two calls, so 16 spare slots are kept; the resize
    // then cuts the list to the number reported.
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    std::int64_t busy = 0;
    for (HANDLE heap : heaps) {
        // A heap that cannot be locked is left out of the sum, since other threads could change it
        // during the walk.
        if (!HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry))
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) busy += entry.cbData;
        HeapUnlock(heap);
    }
    return busy;
}
