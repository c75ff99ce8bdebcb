// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/reliability/heap_in_use.h"

#if defined(__SANITIZE_ADDRESS__)

// Part of the sanitizer runtime's interface (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

std::size_t HeapBytesInUse() { return __sanitizer_get_current_allocated_bytes(); }

#else

#include <malloc.h>

#include <atomic>
#include <cerrno>

#include "tests/support/libc_allocator.h"

// The project builds with hidden visibility; these must reach every library.
#define QEL_REPLACES_LIBC extern "C" __attribute__((visibility("default")))

namespace {

std::atomic<std::size_t> g_bytesInUse{0};

void* Counted(void* block) {
    if (block != nullptr) g_bytesInUse += malloc_usable_size(block);
    return block;
}

void Uncount(void* block) {
    if (block != nullptr) g_bytesInUse -= malloc_usable_size(block);
}

}  // namespace

std::size_t HeapBytesInUse() { return g_bytesInUse.load(); }

QEL_REPLACES_LIBC void* malloc(std::size_t size) { return Counted(__libc_malloc(size)); }

QEL_REPLACES_LIBC void* calloc(std::size_t count, std::size_t size) { return Counted(__libc_calloc(count, size)); }

QEL_REPLACES_LIBC void* realloc(void* block, std::size_t size) {
    Uncount(block);
    void* moved = __libc_realloc(block, size);
    // A failed resize leaves the block as it was; a resize to 0 frees it.
    if (moved == nullptr && size != 0) return Counted(block), nullptr;
    return Counted(moved);
}

QEL_REPLACES_LIBC void free(void* block) {
    Uncount(block);
    __libc_free(block);
}

QEL_REPLACES_LIBC void* memalign(std::size_t alignment, std::size_t size) { return Counted(__libc_memalign(alignment, size)); }

QEL_REPLACES_LIBC void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

QEL_REPLACES_LIBC int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* aligned = memalign(alignment, size);
    if (aligned == nullptr) return ENOMEM;
    *block = aligned;
    return 0;
}

#endif
