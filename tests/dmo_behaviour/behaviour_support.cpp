// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/dmo_behaviour/behaviour_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "platform/com/com_api.h"
#include "tests/support/test_media_buffer.h"

namespace {

// Supplies the behaviour tests with streams, media types and the calls that drive a decoder
// object. StreamFor keeps one copy of a stream for the whole process, and InputTypeOf,
// ChangedInput and PlainOutputType build separate types from it, so a test can alter a type
// without disturbing the shared stream. For a decode, SetTypes comes first, input type before
// output type, and DecodeLikeTheWrapper then alternates Feed with FetchAll until the packets run
// out. The helpers check with EXPECT macros, so a wrong answer is recorded against the running
// test and the helper still carries on.
struct Loaded {
    // Empty when loading failed; the entry stays in the map all the same.
    std::optional<BehaviourStream> stream;
    std::string why;
};

}  // namespace

BehaviourStream* StreamFor(BehaviourStreamId id, std::string& why) {
    // Entries are not erased, and a std::map does not move its nodes on insertion, so a pointer
    // handed out earlier stays valid when another stream is loaded.
    static std::map<BehaviourStreamId, Loaded> loaded;
    auto found = loaded.find(id);
    // A failed load is remembered too: later calls get null and the same reason without trying the
    // load again.
    if (found == loaded.end()) {
        Loaded entry;
        entry.stream = LoadBehaviourStream(id, entry.why);
        found = loaded.emplace(id, std::move(entry)).first;
    }
    why = found->second.why;
    return found->second.stream ? &*found->second.stream : nullptr;
}

// googletest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes.
void PrintTo(const ClassStream& stream, std::ostream* out) { *out << stream.name; }

// The names go into test names through ClassAndCaseName, so they must be unique within a list and
// hold only letters, digits or underscores.
const std::vector<ClassStream>& VideoClassStreams() {
    static const std::vector<ClassStream> streams = {
        {"MsMpeg4", BehaviourStreamId::MsMpeg4v2},   {"MsMpeg43", BehaviourStreamId::MsMpeg4v3},
        {"Mpeg4s", BehaviourStreamId::Mpeg4BFrames}, {"Wmv", BehaviourStreamId::Wmv2},
        {"WmvAdvanced", BehaviourStreamId::Vc1AsWmva}, {"Screen", BehaviourStreamId::Mss2},
    };
    return streams;
}

// Copies the video list and adds to the copy, so VideoClassStreams stays free of audio. A
// function-local static is built on the first call and therefore does not depend on the order in
// which globals are initialised.
const std::vector<ClassStream>& ClassStreams() {
    static const std::vector<ClassStream> streams = [] {
        std::vector<ClassStream> all = VideoClassStreams();
        all.push_back({"Wma", BehaviourStreamId::Wma2});
        all.push_back({"Speech", BehaviourStreamId::WmaVoice});
        return all;
    }();
    return streams;
}

// Wmv3 and Wma1 are added only here because their classes already have a stream in ClassStreams;
// there they would run the per-class cases twice.
const std::vector<ClassStream>& AllStreams() {
    static const std::vector<ClassStream> streams = [] {
        std::vector<ClassStream> all = ClassStreams();
        all.push_back({"WmvWmv3", BehaviourStreamId::Wmv3});
        all.push_back({"WmaWma1", BehaviourStreamId::Wma1});
        return all;
    }();
    return streams;
}

// Call this again after copying the block or resizing format: pbFormat is a plain pointer and
// still refers to the old storage until it is set here. An empty format gives a null pointer with
// size 0.
const DMO_MEDIA_TYPE* TypeBlock::Get() {
    type.pbFormat = format.empty() ? nullptr : format.data();
    type.cbFormat = static_cast<ULONG>(format.size());
    return &type;
}

TypeBlock InputTypeOf(BehaviourStream& stream) {
    TypeBlock block{stream.inputType, stream.inputFormat};
    block.Get();
    return block;
}

// change may resize or clear format, so pbFormat and cbFormat can be stale in the result. The
// caller passes Get() to the object, which brings them up to date.
TypeBlock ChangedInput(BehaviourStream& stream, const std::function<void(TypeBlock&)>& change) {
    TypeBlock block = InputTypeOf(stream);
    change(block);
    return block;
}

TypeBlock PlainOutputType(const BehaviourStream& stream) {
    TypeBlock block;
    if (stream.audio) {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = static_cast<WORD>(stream.channels);
        format.nSamplesPerSec = static_cast<DWORD>(stream.sampleRate);
        format.nBlockAlign = static_cast<WORD>(stream.channels * 2);
        // For 44100 Hz stereo the block is 2 * 2 = 4 bytes and the rate 44100 * 4 = 176400 bytes
        // per second.
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        format.wBitsPerSample = 16;
        block.type.majortype = MEDIATYPE_Audio;
        block.type.subtype = MEDIASUBTYPE_PCM;
        block.type.formattype = FORMAT_WaveFormatEx;
        block.format.resize(sizeof(format));
        std::memcpy(block.format.data(), &format, sizeof(format));
    } else {
        const DWORD w = stream.width, h = stream.height;
        VIDEOINFOHEADER format{};
        format.rcSource = format.rcTarget = {0, 0, stream.width, stream.height};
        format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        format.bmiHeader.biWidth = stream.width;
        format.bmiHeader.biHeight = stream.height;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 12;
        format.bmiHeader.biCompression = MakeFourCC("YV12");
        // A full luma plane and two chroma planes, each halved with odd sizes rounded up: 5x3
        // gives 15 + 2 * 3 * 2 = 27 bytes.
        format.bmiHeader.biSizeImage = w * h + 2 * ((w + 1) / 2) * ((h + 1) / 2);
        block.type.majortype = MEDIATYPE_Video;
        block.type.subtype = MEDIASUBTYPE_YV12;
        block.type.formattype = FORMAT_VideoInfo;
        block.type.bFixedSizeSamples = 1;
        block.type.lSampleSize = format.bmiHeader.biSizeImage;
        block.format.resize(sizeof(format));
        std::memcpy(block.format.data(), &format, sizeof(format));
    }
    block.Get();
    return block;
}

// CoTaskMemFree accepts null, so a type that was not filled in, or has no format block, needs no
// check.
HandedOutType::~HandedOutType() { CoTaskMemFree(type.pbFormat); }

// Format blocks are compared by content, not by address, and pUnk is left out. The sizes are
// compared before memcmp, so one length fits both blocks, and the size 0 test keeps null pointers
// away from memcmp.
bool SameType(const DMO_MEDIA_TYPE& a, const DMO_MEDIA_TYPE& b) {
    return a.majortype == b.majortype && a.subtype == b.subtype && a.bFixedSizeSamples == b.bFixedSizeSamples &&
           a.bTemporalCompression == b.bTemporalCompression && a.lSampleSize == b.lSampleSize &&
           a.formattype == b.formattype && a.cbFormat == b.cbFormat &&
           (a.cbFormat == 0 || std::memcmp(a.pbFormat, b.pbFormat, a.cbFormat) == 0);
}

HRESULT Feed(IMediaObject* object, const BehaviourPacket& packet, DWORD flags, REFERENCE_TIME time,
             REFERENCE_TIME length) {
    // The packet is const and shared, while the buffer takes a writable pointer, so the object
    // gets a copy.
    std::vector<BYTE> bytes = packet.bytes;
    TestMediaBuffer input(bytes.data(), static_cast<DWORD>(bytes.size()), static_cast<DWORD>(bytes.size()));
    const HRESULT result = object->ProcessInput(0, &input, flags, time, length);
    // Both the buffer and its bytes end with this function. A reference kept by the object would
    // dangle, so only the count of 1 held here may remain.
    EXPECT_EQ(input.References(), 1u) << "input buffer held after ProcessInput";
    return result;
}

DWORD OutputSize(IMediaObject* object) {
    DWORD size = 0, alignment = 0;
    EXPECT_EQ(object->GetOutputSizeInfo(0, &size, &alignment), S_OK);
    EXPECT_EQ(alignment, 1u);
    return size;
}

// The order matters: without an input type the object answers SetOutputType with
// DMO_E_TYPE_NOT_SET. A refused type is reported by the EXPECT lines, and the return value comes
// from GetInputStatus.
bool SetTypes(IMediaObject* object, BehaviourStream& stream) {
    EXPECT_EQ(object->SetInputType(0, stream.InputType(), 0), S_OK);
    TypeBlock output = PlainOutputType(stream);
    EXPECT_EQ(object->SetOutputType(0, output.Get(), 0), S_OK);
    DWORD status = 0;
    return object->GetInputStatus(0, &status) == S_OK;
}

namespace {

// ProcessOutput until nothing comes, the outputs appended.
void FetchAll(IMediaObject* object, DWORD size, std::vector<ObjectOutput>& outputs) {
    for (;;) {
        ObjectOutput output;
        const HRESULT result = FetchOne(object, size, output, DMO_PROCESS_OUTPUT_DISCARD_WHEN_NO_BUFFER);
        if (result != S_OK) {
            EXPECT_EQ(result, S_FALSE);
            // The loop comes back here only after an output marked INCOMPLETE, or at once when
            // nothing waits. In the second case the last output is from an earlier call and must
            // have ended without the flag.
            if (!outputs.empty()) {
                EXPECT_EQ(outputs.back().status & DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE, 0u)
                    << "INCOMPLETE on the last output before S_FALSE";
            }
            return;
        }
        EXPECT_FALSE(output.bytes.empty());
        outputs.push_back(std::move(output));
        // The status is read from the vector because output has just been moved from.
        if ((outputs.back().status & DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE) == 0) {
            ObjectOutput unexpected;
            EXPECT_EQ(FetchOne(object, size, unexpected), S_FALSE) << "output followed without INCOMPLETE";
            return;
        }
    }
}

}  // namespace

std::vector<ObjectOutput> DecodeLikeTheWrapper(IMediaObject* object, const BehaviourStream& stream,
                                         std::size_t firstPacket) {
    // Asked once and used for the whole decode, so both types must be set before and stay
    // unchanged until the end.
    const DWORD size = OutputSize(object);
    std::vector<ObjectOutput> outputs;
    FetchAll(object, size, outputs);
    for (std::size_t index = firstPacket; index < stream.packets.size(); ++index) {
        const BehaviourPacket& packet = stream.packets[index];
        DWORD flags = packet.keyFrame ? DMO_INPUT_DATA_BUFFERF_SYNCPOINT : 0;
        // A time of -1 marks a packet without a time stamp: the TIME flag stays off and 0 is
        // passed in its place.
        if (packet.time != -1) flags |= DMO_INPUT_DATA_BUFFERF_TIME;
        const HRESULT fed = Feed(object, packet, flags, packet.time != -1 ? packet.time : 0, 0);
        // Other failures are let through here; only a refusal for lack of room breaks the
        // sequence, since the outputs were fetched before this packet.
        EXPECT_NE(fed, DMO_E_NOTACCEPTING);
        FetchAll(object, size, outputs);
    }
    // Tells the object that no more input belongs to this run, so pictures or samples it still
    // holds come out in the fetch that follows.
    EXPECT_EQ(object->Discontinuity(0), S_OK);
    FetchAll(object, size, outputs);
    DWORD status = 0;
    EXPECT_EQ(object->GetInputStatus(0, &status), S_OK);
    EXPECT_EQ(status, DMO_INPUT_STATUSF_ACCEPT_DATA) << "input refused after the drain";
    return outputs;
}

// Joining drops the boundaries between outputs, so two decodes can be compared even if they split
// the same bytes differently.
std::vector<BYTE> Joined(const std::vector<ObjectOutput>& outputs) {
    std::vector<BYTE> joined;
    for (const ObjectOutput& output : outputs) joined.insert(joined.end(), output.bytes.begin(), output.bytes.end());
    return joined;
}

std::vector<BYTE> Joined(const std::vector<std::vector<BYTE>>& blocks) {
    std::vector<BYTE> joined;
    for (const std::vector<BYTE>& block : blocks) joined.insert(joined.end(), block.begin(), block.end());
    return joined;
}
