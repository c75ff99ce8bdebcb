// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include <atomic>
#include <cstdlib>

#include "platform/com/com_api.h"
#include "platform/linux/standin_diagnostics.h"

namespace {
// Calls may come from several threads, so the counts are atomic; relaxed order is enough, as they
// guard no other data.
std::atomic<std::int32_t> g_blocksInUse{0};
std::atomic<std::int32_t> g_nullFrees{0};
}

extern "C" void* WINAPI CoTaskMemAlloc(std::size_t size) {
    // A request for 0 bytes still gets a block of its own.
    void* block = std::malloc(size == 0 ? 1 : size);
    // A failed allocation is not counted, since there is no block to free later.
    if (block != nullptr) g_blocksInUse.fetch_add(1, std::memory_order_relaxed);
    return block;
}

extern "C" void WINAPI CoTaskMemFree(void* block) {
    // Kept out of the block count, which would otherwise fall below the blocks really held.
    if (block == nullptr) {
        g_nullFrees.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    g_blocksInUse.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}

extern "C" std::int32_t QelTaskMemBlocksInUse() { return g_blocksInUse.load(std::memory_order_relaxed); }

extern "C" std::int32_t QelTaskMemNullFrees() { return g_nullFrees.load(std::memory_order_relaxed); }
