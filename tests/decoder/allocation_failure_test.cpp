// Fails the n-th allocation of a set-up, for every n, and checks that each
// failed set-up returns null and leaves nothing behind. The plug-in's
// allocations are its nothrow operator new and the task allocator, which this
// program interposes the way a host could.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>

#include "tests/decoder/decoder_fixture.h"

namespace {

std::atomic<int> g_allocationsBeforeFailure{-1};  // -1: none fails

bool FailThisAllocation() {
    int left = g_allocationsBeforeFailure.load();
    while (left >= 0 && !g_allocationsBeforeFailure.compare_exchange_weak(left, left - 1)) {
    }
    return left == 0;
}

}  // namespace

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

namespace {

struct FailingSetup {
    const char* name;
    StreamInfo stream;
    std::vector<GUID> accepted;
};

class AllocationFailureTest : public DecoderFixture, public ::testing::WithParamInterface<FailingSetup> {};

TEST_P(AllocationFailureTest, EveryFailedAllocationFailsTheSetUpCleanly) {
    const FailingSetup& setup = GetParam();
    m_video.script.acceptedOutputs = setup.accepted;
    int failures = 0;
    for (int allocation = 0;; ++allocation) {
        g_allocationsBeforeFailure = allocation;
        const DecoderHandle decoder = entry_points::Create(&setup.stream, nullptr);
        g_allocationsBeforeFailure = -1;
        if (decoder != nullptr) {
            entry_points::Destroy(decoder);
            break;
        }
        ++failures;
        ASSERT_LT(failures, 100) << "the set-up never succeeds";
    }
    EXPECT_GE(failures, 7) << "decoder, two format blocks, record, storage, two buffers";
}

INSTANTIATE_TEST_SUITE_P(
    SetUps, AllocationFailureTest,
    ::testing::Values(FailingSetup{"Yv12", VideoStream(MakeFourCC("wmv3"), 32, 18), {}},
                      FailingSetup{"Yuy2", VideoStream(MakeFourCC("wmv3"), 33, 17), {MEDIASUBTYPE_YUY2}},
                      FailingSetup{"Rgb24", VideoStream(MakeFourCC("wmv3"), 31, 19), {MEDIASUBTYPE_RGB24}},
                      FailingSetup{"Audio", AudioStream(MakeFourCC("wma2"), 22050, 1), {}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
