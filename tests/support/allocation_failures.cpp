// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/support/allocation_failures.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#ifndef _WIN32
#include <dlfcn.h>

#include "platform/com/com_api.h"
#endif

namespace {

std::atomic<int> g_allocationsBeforeFailure{-1};  // -1: none fails
std::atomic<bool> g_throwingNewCounted{false};

bool FailThisAllocation() {
    int left = g_allocationsBeforeFailure.load();
    while (left >= 0 && !g_allocationsBeforeFailure.compare_exchange_weak(left, left - 1)) {
    }
    return left == 0;
}

// Every operator new of the program ends here and every operator delete in
// free (below), so blocks pair up whoever replaces malloc.
void* Allocate(std::size_t size) noexcept { return std::malloc(size == 0 ? 1 : size); }

}  // namespace

void FailAllocationAfter(int count, FailedAllocations which) {
    g_throwingNewCounted = which == FailedAllocations::AlsoThrowingNew;
    g_allocationsBeforeFailure = count;
}

void StopFailingAllocations() {
    g_allocationsBeforeFailure = -1;
    g_throwingNewCounted = false;
}

bool AllocationFailurePending() { return g_allocationsBeforeFailure.load() >= 0; }

void* operator new(std::size_t size) {
    if (g_throwingNewCounted.load() && FailThisAllocation()) throw std::bad_alloc();
    void* block = Allocate(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

// Replaced too: a sanitizer's runtime brings its own, whose blocks would reach
// the delete[] below and look mismatched.
void* operator new[](std::size_t size) { return operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return FailThisAllocation() ? nullptr : Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return FailThisAllocation() ? nullptr : Allocate(size);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

#ifndef _WIN32
// The stand-in's task allocator, found behind this one.
extern "C" void* WINAPI CoTaskMemAlloc(std::size_t size) {
    using TaskAllocate = void*(WINAPI*)(std::size_t);
    static const auto platformAllocate = reinterpret_cast<TaskAllocate>(dlsym(RTLD_NEXT, "CoTaskMemAlloc"));
    if (FailThisAllocation()) return nullptr;
    return platformAllocate(size);
}
#endif
