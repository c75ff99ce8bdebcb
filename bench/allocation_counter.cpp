// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/allocation_counter.h"

#include <cerrno>
#include <cstddef>

#include "tests/support/libc_allocator.h"

// The wrappers below replace the public malloc family for the whole process.
namespace {

// While counting is on, a request for memory adds one to a slot of g_counts before glibc's __libc_
// functions do the work. The slot is picked by g_scope, which InAllocationScope swaps for its
// lifetime and then puts back. AllocationCounting switches counting on through g_counting and
// reports the difference from a copy taken at its start, so the totals are never reset and
// counting objects can overlap.
int g_counting = 0;
AllocationScope g_scope = AllocationScope::Host;
AllocationCounts g_counts;

void Count() {
    if (g_counting > 0) ++g_counts.byScope[static_cast<int>(g_scope)];
}

}  // namespace

// Exported whatever the build's default visibility, or the shared libraries
// would keep calling glibc's own memalign family past the counter.
#pragma GCC visibility push(default)
extern "C" {

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
    Count();
    return __libc_realloc(block, size);
}

void free(void* block) { __libc_free(block); }

void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    // A power of two shares no bits with itself minus one: 16 & 15 is 0, but 24 & 23 is 16. A
    // refused alignment returns before Count(), as nothing is asked of the heap.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count();
    void* result = __libc_memalign(alignment, size);
    // A failed request has already been counted, and *block keeps its old value.
    if (result == nullptr) return ENOMEM;
    *block = result;
    return 0;
}

void* valloc(std::size_t size) {
    Count();
    return __libc_memalign(4096, size);
}

}  // extern "C"
#pragma GCC visibility pop

AllocationCounting::AllocationCounting() : m_start(g_counts) { ++g_counting; }

AllocationCounting::~AllocationCounting() { --g_counting; }

AllocationCounts AllocationCounting::Counted() const {
    AllocationCounts counted;
    for (int i = 0; i < static_cast<int>(AllocationScope::Count); ++i)
        counted.byScope[i] = g_counts.byScope[i] - m_start.byScope[i];
    return counted;
}

InAllocationScope::InAllocationScope(AllocationScope scope) : m_outer(g_scope) { g_scope = scope; }

InAllocationScope::~InAllocationScope() { g_scope = m_outer; }
