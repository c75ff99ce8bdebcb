// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// 10,000 create/feed/fetch/destroy cycles over all 22 catalogue codes: real
// decoder objects decoding the generated streams, real objects fed junk,
// cycles in which one allocation of the plug-in or the stand-in fails (each
// in turn, in the set-up and in streaming), and scripted decoder objects
// failing at each of their calls in turn. After every cycle no task memory
// and no decoder object remains; after all of them the heap holds exactly
// what it held before them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/com/media_types.h"
#include "platform/linux/standin_diagnostics.h"
#include "src/plugin/codec_catalogue.h"
#include "tests/reliability/generated_streams.h"
#include "tests/reliability/heap_in_use.h"
#include "tests/reliability/logged_decoder.h"
#include "tests/support/allocation_failures.h"
#include "tests/support/scripted_media_object.h"
#include "tests/support/stream_info.h"

namespace {

constexpr int kCycles = 10000;
constexpr int kAllocationsTried = 40;  // more than any cycle makes

// The calls a scripted decoder object fails, in the order a cycle meets them.
enum FailingCall {
    kCreate,
    kSetInputType,
    kSetOutputType,
    kGetInputStatus,
    kAcceptsNothing,
    kProcessInput,
    kProcessOutput,
    kFlush,
    kFailingCallCount
};

MediaObjectScript ScriptFailing(int call) {
    MediaObjectScript script;
    script.outputs.assign(2, ScriptedOutput{S_OK, std::vector<BYTE>(64, 0x80), true, 0});
    switch (call) {
        case kCreate: script.create = E_OUTOFMEMORY; break;
        case kSetInputType: script.setInputType = DMO_E_TYPE_NOT_ACCEPTED; break;
        case kSetOutputType: script.acceptedOutputs = {MEDIATYPE_Video}; break;  // no candidate is that
        case kGetInputStatus: script.inputStatus = E_FAIL; break;
        case kAcceptsNothing: script.inputStatusFlags = 0; break;
        case kProcessInput: script.processInput = E_FAIL; break;
        case kProcessOutput:
            for (ScriptedOutput& output : script.outputs) output.result = E_FAIL;
            break;
        case kFlush: script.flush = E_FAIL; break;
    }
    return script;
}

// A stream of a catalogue code as a host could describe it, with packets of
// arbitrary bytes.
DescribedStream JunkStream(const CodecEntry& codec, std::minstd_rand& random) {
    DescribedStream stream;
    stream.info = codec.majorType == MEDIATYPE_Video ? VideoStream(codec.fourcc, 64, 48)
                                                     : AudioStream(codec.fourcc, 22050, 1);
    stream.extra.assign(10, 0);
    for (int i = 0; i < 6; ++i) {
        DescribedPacket packet;
        packet.bytes.resize(1 + random() % 512);
        for (std::uint8_t& byte : packet.bytes) byte = static_cast<std::uint8_t>(random());
        packet.timestamp = i * 400000;
        stream.packets.push_back(packet);
    }
    return stream;
}

enum class CycleKind { Stream, Junk, FailedAllocation, FailingObject };

struct Cycle {
    CycleKind kind;
    int stream;  // generated stream (Stream, FailedAllocation) or catalogue row
    int step;  // packets to feed, allocation to fail, or call to fail
};

class LifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_generated = GenerateStreams(m_folder);
        ASSERT_EQ(m_generated.size(), 16u) << "ffmpeg could not make the streams";
        std::minstd_rand random(7);
        for (const CodecEntry& codec : kCodecCatalogue) m_junk.push_back(JunkStream(codec, random));
        for (int s = 0; s < static_cast<int>(m_generated.size()); ++s) {
            for (int packets : {1, 4, 12}) m_cycles.push_back({CycleKind::Stream, s, packets});
            for (int allocation = 0; allocation < kAllocationsTried; ++allocation)
                m_cycles.push_back({CycleKind::FailedAllocation, s, allocation});
        }
        for (int row = 0; row < kCodecCount; ++row) {
            m_cycles.push_back({CycleKind::Junk, row, 6});
            for (int call = 0; call < kFailingCallCount; ++call) m_cycles.push_back({CycleKind::FailingObject, row, call});
        }
    }

    // Feeds `packets` packets (flushing after the first of several) and
    // destroys the decoder; returns whether it opened.
    static bool Decode(const DescribedStream& stream, int packets) {
        LoggedDecoder decoder(stream);
        for (int i = 0; i < packets && decoder.Step(); ++i)
            if (i == 0 && packets > 1) decoder.Flush();
        return decoder.IsOpen();
    }

    void Run(const Cycle& cycle) {
        switch (cycle.kind) {
            case CycleKind::Stream:
                EXPECT_TRUE(Decode(m_generated[cycle.stream].stream, cycle.step)) << m_generated[cycle.stream].name;
                break;
            case CycleKind::Junk: Decode(m_junk[cycle.stream], cycle.step); break;
            case CycleKind::FailedAllocation:
                FailAllocationAfter(cycle.step);
                Decode(m_generated[cycle.stream].stream, 3);
                if (cycle.step == kAllocationsTried - 1) {
                    EXPECT_TRUE(AllocationFailurePending()) << "the cycle makes more allocations than are tried";
                }
                StopFailingAllocations();
                break;
            case CycleKind::FailingObject: {
                ScriptedClass scripted(kCodecCatalogue[cycle.stream].classId);
                scripted.script = ScriptFailing(cycle.step);
                EXPECT_EQ(Decode(m_junk[cycle.stream], 3), cycle.step >= kGetInputStatus) << "failing call " << cycle.step;
                EXPECT_EQ(scripted.record.created, scripted.record.destroyed);
                EXPECT_EQ(scripted.record.heldInput, nullptr);
                break;
            }
        }
    }

    fixtures::FixtureFolder m_folder;
    std::vector<GeneratedStream> m_generated;
    std::vector<DescribedStream> m_junk;
    std::vector<Cycle> m_cycles;
};

TEST_F(LifetimeTest, TenThousandCyclesLeaveNeitherTaskMemoryNorHeapBehind) {
    // One round first, so that what libavcodec sets up once per codec is
    // already there when the heap is measured.
    for (const Cycle& cycle : m_cycles) Run(cycle);
    const std::int32_t taskBlocks = QelTaskMemBlocksInUse();
    const std::size_t heapBytes = HeapBytesInUse();
    for (int i = 0; i < kCycles; ++i) {
        const Cycle& cycle = m_cycles[static_cast<std::size_t>(i) % m_cycles.size()];
        Run(cycle);
        ASSERT_EQ(QelTaskMemBlocksInUse(), taskBlocks) << "cycle " << i << " left task memory behind";
        if (HasFailure()) return;
    }
    EXPECT_EQ(HeapBytesInUse(), heapBytes) << "the heap grew over " << kCycles << " cycles";
}

}  // namespace
