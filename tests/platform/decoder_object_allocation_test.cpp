// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Failed allocations inside the decoder objects' COM calls, standard
// containers included (their operator new throws): each call answers
// E_OUTOFMEMORY, lets no exception out and loses nothing.
#include <gtest/gtest.h>

#include "platform/com/com_api.h"
#include "platform/com/decoder_class_ids.h"
#include "tests/support/decoder_object_harness.h"
#include "tests/support/missing_media.h"
#include "tests/support/stream_source.h"
#include "tests/support/test_media_buffer.h"
#include "tests/support/allocation_failures.h"

namespace {

// Makes chosen allocations fail during creation, type setting and output, and checks that the
// object can carry on afterwards. Creation and type setting are repeated with the failure one
// allocation later each time, until a run gets through. Output is checked by decoding one stream
// with two objects, one of them disturbed, and comparing their blocks. In each test the failure is
// armed just before the call and disarmed straight after it, so that the checks and the test's own
// containers can allocate.
constexpr std::uint16_t kTagWma = 0x0161;
constexpr DWORD kPluginInputFlags = 7;
// Less than a decoded WMA 2 frame: its PCM is staged and split.
constexpr DWORD kSmallRoom = 1002;

const RoutedStream kWma2 = {MadeAudio("wmav2-44k-stereo.asf", "wmav2", 44100, 2), kTagWma, CLSID_WmaDecoderObject};

// Every block of the stream through rooms of kSmallRoom bytes. With
// failing, each output call first runs with its first allocation failing:
// a call that allocated must answer E_OUTOFMEMORY having written nothing,
// and is made again without the failure. failures counts those calls.
std::vector<ObjectOutput> DecodeInSmallRooms(IMediaObject* object, const DemuxedStream& stream, bool failing,
                                             int& failures) {
    std::vector<ObjectOutput> blocks;
    // The room is not a whole number of 16-bit stereo sample frames: 250 of them take 1000 bytes
    // and 251 take 1004.
    std::vector<BYTE> storage(kSmallRoom);
    for (const DemuxedPacket& packet : stream.packets) {
        std::vector<BYTE> bytes = packet.bytes;
        TestMediaBuffer input(bytes.data(), static_cast<DWORD>(bytes.size()), static_cast<DWORD>(bytes.size()));
        object->ProcessInput(0, &input, kPluginInputFlags, packet.timestamp, 0);
        // Fetches until the object gives something other than S_OK, so the packet's output is
        // taken while input and its bytes are still alive.
        for (;;) {
            if (failing) FailAllocationAfter(0, FailedAllocations::AlsoThrowingNew);
            OutputCall fetched = CallProcessOutput(object, storage.data(), kSmallRoom);
            // A failure that is no longer pending was used up, which means the call allocated. It
            // has to be read before disarming. A call that allocated nothing leaves it pending,
            // and its result is taken as a normal one.
            const bool failed = failing && !AllocationFailurePending();
            StopFailingAllocations();
            if (failed) {
                EXPECT_EQ(fetched.result, E_OUTOFMEMORY);
                EXPECT_EQ(fetched.length, 0u);
                ++failures;
                // The repeated call must deliver what the failed one could not; a block lost in
                // between would show up against the reference.
                fetched = CallProcessOutput(object, storage.data(), kSmallRoom);
            }
            if (fetched.result != S_OK) break;
            // The bytes are copied out because the next call writes into the same storage.
            blocks.push_back({{storage.begin(), storage.begin() + fetched.length}, fetched.timestamp, fetched.status});
        }
    }
    return blocks;
}

// The ASSERTs leave this helper and not the calling test, which goes on after a failure here.
void SetTypes(IMediaObject* object, MediaType& input, const AVCodecParameters& parameters) {
    ASSERT_EQ(object->SetInputType(0, input.Get(), 0), S_OK);
    ASSERT_EQ(object->SetOutputType(0, PcmOutputType(parameters.sample_rate, parameters.ch_layout.nb_channels).Get(), 0),
              S_OK);
}

TEST(DecoderObjectAllocations, FailedCreationAnswersOutOfMemory) {
    int failures = 0;
    // If creation made three allocations, the runs with 0, 1 and 2 would fail and the run with 3
    // would succeed, ending the loop with failures at 3.
    for (int allocation = 0;; ++allocation) {
        IMediaObject* object = nullptr;
        FailAllocationAfter(allocation, FailedAllocations::AlsoThrowingNew);
        const HRESULT result = CoCreateInstance(CLSID_WmaDecoderObject, nullptr, CLSCTX_INPROC_SERVER,
                                                IID_IMediaObject, reinterpret_cast<void**>(&object));
        StopFailingAllocations();
        if (result == S_OK) {
            object->Release();
            break;
        }
        EXPECT_EQ(result, E_OUTOFMEMORY);
        EXPECT_EQ(object, nullptr);
        // Bounds the loop: nine failures are let through and the tenth ends the test.
        ASSERT_LT(++failures, 10) << "creation never succeeds";
    }
    // Without at least one failure the test would have proved nothing about running out of memory.
    EXPECT_GE(failures, 1);
}

TEST(DecoderObjectAllocations, FailedInputTypeAnswersOutOfMemoryAndKeepsTheTypesInForce) {
    std::string why;
    const std::optional<DemuxedStream> stream = Open(kWma2.source, why);
    if (!stream) QEL_MEDIA_MISSING() << why;
    DecoderObject object(kWma2.classId);
    ASSERT_EQ(object.Created(), S_OK);
    MediaType input = InputTypeOf(*stream->parameters, kWma2.codeOrTag);
    // Puts valid types in force first, so that the loop can show they survive a failed change.
    SetTypes(object.Get(), input, *stream->parameters);
    int failures = 0;
    for (int allocation = 0;; ++allocation) {
        FailAllocationAfter(allocation, FailedAllocations::AlsoThrowingNew);
        // Sets the same type again, so a success does not change the format either.
        const HRESULT result = object->SetInputType(0, input.Get(), 0);
        StopFailingAllocations();
        if (result == S_OK) break;
        EXPECT_EQ(result, E_OUTOFMEMORY);
        DWORD status = 0;
        // The status call succeeding, with input still accepted, is the evidence that the failed
        // call left the earlier types in place.
        EXPECT_EQ(object->GetInputStatus(0, &status), S_OK) << "the types in force were dropped";
        EXPECT_EQ(status, DMO_INPUT_STATUSF_ACCEPT_DATA);
        ASSERT_LT(++failures, 10) << "setting the type never succeeds";
    }
    EXPECT_GE(failures, 1) << "the codec-private bytes are copied";
}

TEST(DecoderObjectAllocations, FailedPcmStagingAnswersOutOfMemoryAndLosesNoSample) {
    std::string why;
    const std::optional<DemuxedStream> stream = Open(kWma2.source, why);
    if (!stream) QEL_MEDIA_MISSING() << why;
    MediaType input = InputTypeOf(*stream->parameters, kWma2.codeOrTag);
    DecoderObject reference(kWma2.classId);
    DecoderObject failing(kWma2.classId);
    ASSERT_EQ(reference.Created(), S_OK);
    ASSERT_EQ(failing.Created(), S_OK);
    SetTypes(reference.Get(), input, *stream->parameters);
    SetTypes(failing.Get(), input, *stream->parameters);

    int failures = 0;
    // This pass runs undisturbed and cannot raise failures, so the count checked below comes from
    // the second pass alone.
    const std::vector<ObjectOutput> expected = DecodeInSmallRooms(reference.Get(), *stream, false, failures);
    const std::vector<ObjectOutput> blocks = DecodeInSmallRooms(failing.Get(), *stream, true, failures);
    EXPECT_GE(failures, 1) << "no output call allocated";
    ASSERT_EQ(blocks.size(), expected.size());
    // Two empty results would be equal as well, so at least one block is required.
    ASSERT_FALSE(blocks.empty());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Compared inside EXPECT_TRUE so that a mismatch prints the block number and not the whole
        // contents.
        EXPECT_TRUE(blocks[i].bytes == expected[i].bytes) << "block " << i;
        EXPECT_EQ(blocks[i].timestamp, expected[i].timestamp) << "block " << i;
    }
}

}  // namespace
