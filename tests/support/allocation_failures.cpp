#include "tests/support/allocation_failures.h"

#include <dlfcn.h>

#include <atomic>
#include <cstddef>
#include <new>

#include "platform/com/com_api.h"

namespace {

std::atomic<int> g_allocationsBeforeFailure{-1};  // -1: none fails

bool FailThisAllocation() {
    int left = g_allocationsBeforeFailure.load();
    while (left >= 0 && !g_allocationsBeforeFailure.compare_exchange_weak(left, left - 1)) {
    }
    return left == 0;
}

}  // namespace

void FailAllocationAfter(int count) { g_allocationsBeforeFailure = count; }

void StopFailingAllocations() { g_allocationsBeforeFailure = -1; }

bool AllocationFailurePending() { return g_allocationsBeforeFailure.load() >= 0; }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (FailThisAllocation()) return nullptr;
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (FailThisAllocation()) return nullptr;
    try {
        return ::operator new[](size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

extern "C" void* WINAPI CoTaskMemAlloc(std::size_t size) {
    using Allocate = void*(WINAPI*)(std::size_t);
    static const auto platformAllocate = reinterpret_cast<Allocate>(dlsym(RTLD_NEXT, "CoTaskMemAlloc"));
    if (FailThisAllocation()) return nullptr;
    return platformAllocate(size);
}
