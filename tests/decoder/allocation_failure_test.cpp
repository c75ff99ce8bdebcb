// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Fails the n-th allocation of a set-up, for every n, and checks that each
// failed set-up returns null and leaves nothing behind. The plug-in's
// allocations are its nothrow operator new and the task allocator.
#include <gtest/gtest.h>

#include <string>

#include "src/decoder/entry_points.h"
#include "tests/decoder/scripted_decoder_fixture.h"
#include "tests/support/allocation_failures.h"

namespace {

struct FailingSetup {
    const char* name;
    StreamInfo stream;
    std::vector<GUID> accepted;
};

class AllocationFailureTest : public ScriptedDecoderFixture, public ::testing::WithParamInterface<FailingSetup> {};

TEST_P(AllocationFailureTest, EveryFailedAllocationFailsTheSetUpCleanly) {
    const FailingSetup& setup = GetParam();
    m_video.script.acceptedOutputs = setup.accepted;
    int failures = 0;
    for (int allocation = 0;; ++allocation) {
        FailAllocationAfter(allocation);
        const DecoderHandle decoder = entry_points::Create(&setup.stream, nullptr);
        StopFailingAllocations();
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
