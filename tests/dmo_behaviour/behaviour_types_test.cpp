// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The decoder objects' types and sizes, call by call, as the platform's own
// WMV and WMA decoder objects answer (Wine's conformance tests record them,
// and they pass on Windows): every class, before and after each type is set.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>

#include "platform/com/com_api.h"
#include "platform/com/decoder_class_ids.h"
#include "tests/dmo_behaviour/behaviour_support.h"
#include "tests/support/missing_media.h"

namespace {

// Checks, call by call, what the decoder objects answer about their types, sizes and stream
// status. ClassCalls pairs the stream of each decoder class with each entry of kCallCases: the
// test body creates a new object, sets as many types as the entry's State asks for and then runs
// the entry's function. VideoInputTypes does likewise for the video classes with kVideoInputCases,
// whose entries alter a copy of the stream's input type and name the expected result. Loaded
// streams are shared between tests but objects are not, so a case may leave its object in whatever
// state it likes.
constexpr DWORD kOtherFlag = 0x4;
// Each object has one input and one output, so 0 is the only valid stream index.
constexpr DWORD kBadStream = 0xDEADBEEF;
// No flag, the two defined flags, and a bit that is neither of them. Looping over these shows that
// an answer does not depend on the flags.
constexpr DWORD kSetFlags[] = {0, DMO_SET_TYPEF_TEST_ONLY, DMO_SET_TYPEF_CLEAR, kOtherFlag};

// How far a case sets the object up before it runs.
enum class State { Created, InputSet, BothSet };

// state is what the test body has finished before run is called. name becomes part of the test
// name, so it must be unique in the table and made of letters, digits or underscores.
struct CallCase {
    const char* name;
    State state;
    std::function<void(IMediaObject*, BehaviourStream&)> run;
};

// What each class lists as inputs, in order.
std::vector<GUID> ListedInputs(const CLSID& classId);

// Pins the order of the checks as well as the list: stream index first, then type index, then the
// pointer.
void ExpectInputTypesListed(IMediaObject* object, BehaviourStream& stream) {
    const std::vector<GUID> expected = ListedInputs(stream.classId);
    const DWORD count = static_cast<DWORD>(expected.size());
    DMO_MEDIA_TYPE unused{};
    EXPECT_EQ(object->GetInputType(1, 0, nullptr), DMO_E_INVALIDSTREAMINDEX);
    EXPECT_EQ(object->GetInputType(1, 0, &unused), DMO_E_INVALIDSTREAMINDEX);
    // Stream and type index are both out of range here, and the stream index is the one reported.
    EXPECT_EQ(object->GetInputType(1, count, &unused), DMO_E_INVALIDSTREAMINDEX);
    EXPECT_EQ(object->GetInputType(0, count, &unused), DMO_E_NO_MORE_ITEMS);
    // Past the end a null pointer still gives NO_MORE_ITEMS, while in the next lines the last
    // valid index with null gives S_OK. A null pointer thus only asks whether the index exists:
    // with two types listed, 1 succeeds and 2 does not.
    EXPECT_EQ(object->GetInputType(0, count, nullptr), DMO_E_NO_MORE_ITEMS);
    EXPECT_EQ(object->GetInputType(0, 0xDEADBEEF, nullptr), DMO_E_NO_MORE_ITEMS);
    EXPECT_EQ(object->GetInputType(0, count - 1, nullptr), S_OK);
    for (DWORD index = 0; index < count; ++index) {
        // Declared inside the loop so that a format block, should one be handed out, is freed
        // before the next type is asked for.
        HandedOutType listed;
        ASSERT_EQ(object->GetInputType(0, index, &listed.type), S_OK) << index;
        EXPECT_EQ(listed.type.majortype, stream.audio ? MEDIATYPE_Audio : MEDIATYPE_Video);
        EXPECT_TRUE(listed.type.subtype == expected[index]) << "type " << index;
        EXPECT_EQ(listed.type.bTemporalCompression, 1);
        EXPECT_EQ(listed.type.bFixedSizeSamples, 0);
        // A listed type names only the subtype. The picture size or sample rate and the codec's
        // own bytes are for the caller to supply, so there is no format block.
        EXPECT_TRUE(listed.type.formattype == GUID_NULL);
        EXPECT_EQ(listed.type.cbFormat, 0u);
        EXPECT_EQ(listed.type.pbFormat, nullptr);
    }
}

void ExpectNoOutputTypeYet(IMediaObject* object, BehaviourStream&) {
    DMO_MEDIA_TYPE unused{};
    EXPECT_EQ(object->GetOutputType(1, 0, nullptr), DMO_E_INVALIDSTREAMINDEX);
    // With a null pointer the index alone is checked, so this succeeds before an input type is
    // set; the next line needs a real type and cannot get one.
    EXPECT_EQ(object->GetOutputType(0, 0, nullptr), S_OK);
    EXPECT_EQ(object->GetOutputType(0, 0, &unused), DMO_E_TYPE_NOT_SET);
    EXPECT_EQ(object->GetInputCurrentType(0, &unused), DMO_E_TYPE_NOT_SET);
    EXPECT_EQ(object->GetOutputCurrentType(0, &unused), DMO_E_TYPE_NOT_SET);
    EXPECT_EQ(object->GetInputCurrentType(1, &unused), DMO_E_INVALIDSTREAMINDEX);
    // The null pointer is reported ahead of the missing type, unlike in GetOutputType above.
    EXPECT_EQ(object->GetOutputCurrentType(0, nullptr), E_POINTER);
}

// The calls go from the check made first to the one made last: stream index, then both pointers,
// then whether types are set. One null pointer out of two is enough for E_POINTER.
void ExpectSizesNeedTypes(IMediaObject* object, BehaviourStream&) {
    DWORD size = 0, alignment = 0, lookahead = 0;
    EXPECT_EQ(object->GetOutputSizeInfo(1, nullptr, nullptr), DMO_E_INVALIDSTREAMINDEX);
    EXPECT_EQ(object->GetOutputSizeInfo(0, nullptr, nullptr), E_POINTER);
    EXPECT_EQ(object->GetOutputSizeInfo(0, &size, nullptr), E_POINTER);
    EXPECT_EQ(object->GetOutputSizeInfo(0, nullptr, &alignment), E_POINTER);
    EXPECT_EQ(object->GetOutputSizeInfo(0, &size, &alignment), DMO_E_TYPE_NOT_SET);
    EXPECT_EQ(object->GetInputSizeInfo(0, &size, &lookahead, &alignment), DMO_E_TYPE_NOT_SET);
}

void ExpectStreamCount(IMediaObject* object, BehaviourStream&) {
    // The filler differs from the expected count of 1, so a value left unwritten shows up.
    DWORD inputs = 0xDEADBEEF, outputs = 0xDEADBEEF;
    EXPECT_EQ(object->GetStreamCount(&inputs, &outputs), S_OK);
    EXPECT_EQ(inputs, 1u);
    EXPECT_EQ(outputs, 1u);
    // The successful call stored 1 in both, so the filler is put back before checking that a
    // failing call writes nothing.
    inputs = outputs = 0xDEADBEEF;
    EXPECT_EQ(object->GetStreamCount(nullptr, &outputs), E_POINTER);
    EXPECT_EQ(outputs, 0xDEADBEEFu) << "written with the other pointer null";
    EXPECT_EQ(object->GetStreamCount(&inputs, nullptr), E_POINTER);
    EXPECT_EQ(inputs, 0xDEADBEEFu) << "written with the other pointer null";
}

// Without an input type even a good output type is refused, whatever the flags. A null type is
// judged by the flags alone.
void ExpectOutputTypeNeedsInput(IMediaObject* object, BehaviourStream& stream) {
    TypeBlock good = PlainOutputType(stream);
    DMO_MEDIA_TYPE zeroed{};
    for (DWORD flags : kSetFlags) {
        EXPECT_EQ(object->SetOutputType(1, good.Get(), flags), DMO_E_INVALIDSTREAMINDEX) << flags;
        EXPECT_EQ(object->SetOutputType(1, nullptr, flags), DMO_E_INVALIDSTREAMINDEX) << flags;
        EXPECT_EQ(object->SetOutputType(0, good.Get(), flags), DMO_E_TYPE_NOT_SET) << flags;
    }
    // A zeroed type would be refused as not accepted once an input type is set (see
    // ExpectZeroedOutputTypeRefused). Here the missing input type is reported first, before the
    // type is looked at.
    EXPECT_EQ(object->SetOutputType(0, &zeroed, 0), DMO_E_TYPE_NOT_SET);
    EXPECT_EQ(object->SetOutputType(0, &zeroed, DMO_SET_TYPEF_CLEAR), DMO_E_TYPE_NOT_SET);
    EXPECT_EQ(object->SetOutputType(0, nullptr, 0), E_POINTER);
    EXPECT_EQ(object->SetOutputType(0, nullptr, kOtherFlag), E_POINTER);
    // Clearing succeeds although nothing is set, and TEST_ONLY beside CLEAR makes no difference to
    // the output side, in contrast to the WMA object's input side.
    EXPECT_EQ(object->SetOutputType(0, nullptr, DMO_SET_TYPEF_CLEAR), S_OK);
    EXPECT_EQ(object->SetOutputType(0, nullptr, DMO_SET_TYPEF_CLEAR | DMO_SET_TYPEF_TEST_ONLY), S_OK);
}

// The stream index is checked before both the type and the flags, so null, zeroed and valid types
// all get the same answer, for audio and video alike.
void ExpectInputTypeOnOtherStream(IMediaObject* object, BehaviourStream& stream) {
    DMO_MEDIA_TYPE zeroed{};
    for (DWORD flags : kSetFlags) {
        EXPECT_EQ(object->SetInputType(1, nullptr, flags), DMO_E_INVALIDSTREAMINDEX) << flags;
        EXPECT_EQ(object->SetInputType(1, &zeroed, flags), DMO_E_INVALIDSTREAMINDEX) << flags;
        EXPECT_EQ(object->SetInputType(1, stream.InputType(), flags), DMO_E_INVALIDSTREAMINDEX) << flags;
    }
}

// The WMV object takes any flags; the WMA object refuses unknown ones and
// CLEAR with TEST_ONLY, and a null type without CLEAR is not a type to it
// but a null pointer.
void ExpectNullAndZeroedInputTypes(IMediaObject* object, BehaviourStream& stream) {
    // What the flags beyond a plain CLEAR lead to when the type is null: E_INVALIDARG from the WMA
    // object, success from the others, which just clear.
    const HRESULT strictFlags = stream.audio ? E_INVALIDARG : S_OK;
    EXPECT_EQ(object->SetInputType(0, nullptr, DMO_SET_TYPEF_CLEAR), S_OK);
    EXPECT_EQ(object->SetInputType(0, nullptr, DMO_SET_TYPEF_CLEAR | DMO_SET_TYPEF_TEST_ONLY), strictFlags);
    EXPECT_EQ(object->SetInputType(0, nullptr, DMO_SET_TYPEF_CLEAR | kOtherFlag), strictFlags);
    const HRESULT nullType = stream.audio ? E_POINTER : DMO_E_TYPE_NOT_ACCEPTED;
    EXPECT_EQ(object->SetInputType(0, nullptr, 0), nullType);
    EXPECT_EQ(object->SetInputType(0, nullptr, DMO_SET_TYPEF_TEST_ONLY), nullType);
    // For audio the unknown flag wins over the null pointer: E_INVALIDARG here, where the same
    // call without the flag gives E_POINTER.
    EXPECT_EQ(object->SetInputType(0, nullptr, kOtherFlag), stream.audio ? E_INVALIDARG : DMO_E_TYPE_NOT_ACCEPTED);
    DMO_MEDIA_TYPE zeroed{};
    EXPECT_EQ(object->SetInputType(0, &zeroed, 0), DMO_E_TYPE_NOT_ACCEPTED);
    // CLEAR does not excuse a type that is passed along with it; only a null type skips the check.
    EXPECT_EQ(object->SetInputType(0, &zeroed, DMO_SET_TYPEF_CLEAR), DMO_E_TYPE_NOT_ACCEPTED);
    EXPECT_EQ(object->SetInputType(0, &zeroed, DMO_SET_TYPEF_TEST_ONLY), DMO_E_TYPE_NOT_ACCEPTED);
    EXPECT_EQ(object->SetInputType(0, &zeroed, kOtherFlag),
              stream.audio ? E_INVALIDARG : DMO_E_TYPE_NOT_ACCEPTED);
}

// Walks one object through test, set and clear, so the order of the calls matters: each check of
// the current type depends on the SetInputType before it.
void ExpectInputTypeSet(IMediaObject* object, BehaviourStream& stream) {
    HandedOutType current;
    EXPECT_EQ(object->SetInputType(0, stream.InputType(), DMO_SET_TYPEF_TEST_ONLY), S_OK);
    EXPECT_EQ(object->GetInputCurrentType(0, &current.type), DMO_E_TYPE_NOT_SET) << "set by TEST_ONLY";
    EXPECT_EQ(object->SetInputType(0, stream.InputType(), 0), S_OK);
    ASSERT_EQ(object->GetInputCurrentType(0, &current.type), S_OK);
    EXPECT_TRUE(SameType(current.type, *stream.InputType()));
    // Equal contents at a different address show that the object made a copy. HandedOutType frees
    // that block, which would be wrong for memory owned by the stream.
    EXPECT_NE(current.type.pbFormat, stream.InputType()->pbFormat) << "the caller's own block handed back";
    // A type given with CLEAR is checked, then cleared.
    EXPECT_EQ(object->SetInputType(0, stream.InputType(), DMO_SET_TYPEF_CLEAR), S_OK);
    HandedOutType cleared;
    EXPECT_EQ(object->GetInputCurrentType(0, &cleared.type), DMO_E_TYPE_NOT_SET);
    // Left out for audio because the WMA object refuses unknown flags, as
    // ExpectNullAndZeroedInputTypes checks.
    if (!stream.audio) {
        EXPECT_EQ(object->SetInputType(0, stream.InputType(), kOtherFlag), S_OK);
    }
}

// Needs the input type set, since picture size, frame time, channels and rate of the offers are
// all taken from it.
void ExpectOutputTypesOffered(IMediaObject* object, BehaviourStream& stream) {
    struct Offer {
        GUID subtype;
        WORD bitCount;
        DWORD compression;
        DWORD size;
    };
    // half is one chroma plane with odd sizes rounded up. For 5x3 it is 3 * 2 = 6, so the 12-bit
    // formats take 15 + 12 = 27 bytes.
    const DWORD w = stream.width, h = stream.height, half = ((w + 1) / 2) * ((h + 1) / 2);
    // Bytes per RGB row, rounded up to a multiple of 4. At width 5 and 24 bits: (120 + 31) >> 3 is
    // 18, and clearing the low two bits leaves 16, enough for the 15 bytes used.
    auto stride = [&](DWORD bits) { return ((bits * w + 31) >> 3) & ~3u; };
    // The row number is the type index passed to GetOutputType, so the order of the rows is part
    // of what is checked. The packed 4:2:2 sizes round only the chroma up: 5x3 gives (5 + 2 * 3) *
    // 3 = 33 bytes.
    const std::vector<Offer> video = {
        {MEDIASUBTYPE_NV12, 12, MakeFourCC("NV12"), w * h + 2 * half},
        {MEDIASUBTYPE_YV12, 12, MakeFourCC("YV12"), w * h + 2 * half},
        {MEDIASUBTYPE_IYUV, 12, MakeFourCC("IYUV"), w * h + 2 * half},
        {MEDIASUBTYPE_I420, 12, MakeFourCC("I420"), w * h + 2 * half},
        {MEDIASUBTYPE_YUY2, 16, MakeFourCC("YUY2"), (w + 2 * ((w + 1) / 2)) * h},
        {MEDIASUBTYPE_UYVY, 16, MakeFourCC("UYVY"), (w + 2 * ((w + 1) / 2)) * h},
        {MEDIASUBTYPE_YVYU, 16, MakeFourCC("YVYU"), (w + 2 * ((w + 1) / 2)) * h},
        {MEDIASUBTYPE_RGB32, 32, BI_RGB, stride(32) * h},
        {MEDIASUBTYPE_RGB24, 24, BI_RGB, stride(24) * h},
        {MEDIASUBTYPE_RGB565, 16, BI_BITFIELDS, stride(16) * h},
        {MEDIASUBTYPE_RGB555, 16, BI_RGB, stride(16) * h},
    };
    const DWORD count = stream.audio ? 1 : static_cast<DWORD>(video.size());
    DMO_MEDIA_TYPE unused{};
    EXPECT_EQ(object->GetOutputType(1, 0, &unused), DMO_E_INVALIDSTREAMINDEX);
    EXPECT_EQ(object->GetOutputType(0, count, &unused), DMO_E_NO_MORE_ITEMS);
    // As with input types, a null pointer at the last valid index only confirms that the index
    // exists.
    EXPECT_EQ(object->GetOutputType(0, count - 1, nullptr), S_OK);
    // The offers must carry the input's frame time. An audio format has no such field, so its
    // block is not read as a VIDEOINFOHEADER.
    const REFERENCE_TIME timePerFrame =
        stream.audio ? 0 : reinterpret_cast<const VIDEOINFOHEADER*>(stream.inputFormat.data())->AvgTimePerFrame;
    for (DWORD index = 0; index < count; ++index) {
        HandedOutType offered;
        ASSERT_EQ(object->GetOutputType(0, index, &offered.type), S_OK) << index;
        const DMO_MEDIA_TYPE& type = offered.type;
        EXPECT_EQ(type.bFixedSizeSamples, 1);
        EXPECT_EQ(type.bTemporalCompression, 0);
        EXPECT_EQ(type.pUnk, nullptr);
        if (stream.audio) {
            // ASSERT rather than EXPECT: with a shorter block the cast below would read past its
            // end.
            ASSERT_EQ(type.cbFormat, sizeof(WAVEFORMATEX));
            const auto& format = *reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
            EXPECT_TRUE(type.majortype == MEDIATYPE_Audio && type.subtype == MEDIASUBTYPE_PCM);
            EXPECT_TRUE(type.formattype == FORMAT_WaveFormatEx);
            EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
            EXPECT_EQ(format.nChannels, stream.channels);
            EXPECT_EQ(format.nSamplesPerSec, static_cast<DWORD>(stream.sampleRate));
            EXPECT_EQ(format.wBitsPerSample, 16);
            EXPECT_EQ(format.nBlockAlign, stream.channels * 2);
            EXPECT_EQ(format.nAvgBytesPerSec, static_cast<DWORD>(stream.sampleRate * stream.channels * 2));
            EXPECT_EQ(format.cbSize, 0);
            // The rest of the loop body reads the video table and a VIDEOINFOHEADER, neither of
            // which applies to audio.
            continue;
        }
        const Offer& expected = video[index];
        EXPECT_TRUE(type.majortype == MEDIATYPE_Video);
        EXPECT_TRUE(type.subtype == expected.subtype) << "type " << index;
        EXPECT_TRUE(type.formattype == FORMAT_VideoInfo);
        EXPECT_EQ(type.lSampleSize, expected.size) << index;
        ASSERT_EQ(type.cbFormat, sizeof(VIDEOINFOHEADER));
        const auto& format = *reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
        const RECT whole = {0, 0, stream.width, stream.height};
        // A RECT is four LONGs without padding, so comparing bytes compares exactly the four
        // edges.
        EXPECT_EQ(std::memcmp(&format.rcSource, &whole, sizeof(RECT)), 0);
        EXPECT_EQ(std::memcmp(&format.rcTarget, &whole, sizeof(RECT)), 0);
        EXPECT_EQ(format.AvgTimePerFrame, timePerFrame);
        EXPECT_EQ(format.bmiHeader.biSize, sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(format.bmiHeader.biWidth, stream.width);
        EXPECT_EQ(format.bmiHeader.biHeight, stream.height);
        EXPECT_EQ(format.bmiHeader.biPlanes, 1);
        EXPECT_EQ(format.bmiHeader.biBitCount, expected.bitCount) << index;
        EXPECT_EQ(format.bmiHeader.biCompression, expected.compression) << index;
        EXPECT_EQ(format.bmiHeader.biSizeImage, expected.size) << index;
    }
}

// Hands each offered type straight back, unchanged, and checks that it becomes the current type
// and sets the output size. Each pass replaces the type set by the one before, without clearing it
// first.
void ExpectEveryOfferAccepted(IMediaObject* object, BehaviourStream& stream) {
    for (DWORD index = 0;; ++index) {
        HandedOutType offered;
        const HRESULT result = object->GetOutputType(0, index, &offered.type);
        // The number of offers is not assumed; the list's own end stops the loop. The ASSERT that
        // follows leaves the function on another failure, which would otherwise repeat without
        // end.
        if (result == DMO_E_NO_MORE_ITEMS) break;
        ASSERT_EQ(result, S_OK);
        EXPECT_EQ(object->SetOutputType(0, &offered.type, DMO_SET_TYPEF_TEST_ONLY), S_OK) << index;
        EXPECT_EQ(object->SetOutputType(0, &offered.type, 0), S_OK) << index;
        HandedOutType current;
        ASSERT_EQ(object->GetOutputCurrentType(0, &current.type), S_OK);
        EXPECT_TRUE(SameType(current.type, offered.type)) << index;
        DWORD size = 0, alignment = 0;
        ASSERT_EQ(object->GetOutputSizeInfo(0, &size, &alignment), S_OK);
        EXPECT_EQ(alignment, 1u);
        if (stream.audio) {
            EXPECT_EQ(size, 8192u);
        } else {
            // Packed 4:2:2 rows of an odd width hold a whole last pixel pair.
            const bool packed422 = offered.type.subtype == MEDIASUBTYPE_YUY2 ||
                                   offered.type.subtype == MEDIASUBTYPE_UYVY ||
                                   offered.type.subtype == MEDIASUBTYPE_YVYU;
            // The size to allocate can be larger than lSampleSize. At 5x3 a packed row holds 3
            // pairs of 4 bytes, so the object asks for 4 * 3 * 3 = 36 bytes although the type says
            // 33. For even widths the two agree.
            const DWORD written = packed422 ? 4 * ((stream.width + 1) / 2) * stream.height : offered.type.lSampleSize;
            EXPECT_EQ(size, written) << index;
        }
    }
}

// With an input type set, the zeroed type itself is judged and refused under each flag, CLEAR
// included. Clearing works only with a null type.
void ExpectZeroedOutputTypeRefused(IMediaObject* object, BehaviourStream&) {
    DMO_MEDIA_TYPE zeroed{};
    for (DWORD flags : kSetFlags) EXPECT_EQ(object->SetOutputType(0, &zeroed, flags), DMO_E_TYPE_NOT_ACCEPTED) << flags;
    EXPECT_EQ(object->SetOutputType(0, nullptr, 0), E_POINTER);
    EXPECT_EQ(object->SetOutputType(0, nullptr, DMO_SET_TYPEF_CLEAR), S_OK);
}

// The WMV object takes a picture larger than the stream's; the pictures are
// scaled to it here. The WMA object takes only its own rate and channels.
void ExpectOtherOutputFormats(IMediaObject* object, BehaviourStream& stream) {
    TypeBlock other = PlainOutputType(stream);
    if (stream.audio) {
        other.Audio().nChannels = static_cast<WORD>(stream.channels + 1);
        // The fields that follow from the channel count are recomputed, so the format is
        // consistent in itself and only the count differs from the stream's.
        other.Audio().nBlockAlign = static_cast<WORD>(other.Audio().nChannels * 2);
        other.Audio().nAvgBytesPerSec = other.Audio().nBlockAlign * other.Audio().nSamplesPerSec;
        EXPECT_EQ(object->SetOutputType(0, other.Get(), 0), DMO_E_TYPE_NOT_ACCEPTED);
        // Starts again from a good type, so the wrong format type is the only reason left for a
        // refusal.
        other = PlainOutputType(stream);
        other.type.formattype = FORMAT_VideoInfo;
        EXPECT_EQ(object->SetOutputType(0, other.Get(), 0), DMO_E_TYPE_NOT_ACCEPTED);
        return;
    }
    // Ten more in each direction: a 320x240 stream asks for 330x250, which is 82500 + 2 * 165 *
    // 125 = 123750 bytes.
    const LONG w = stream.width + 10, h = stream.height + 10;
    // Refers into other.format, so the writes below change the type that is passed on. It stays
    // valid because nothing resizes the block afterwards.
    VIDEOINFOHEADER& format = other.Video();
    format.rcSource = format.rcTarget = {0, 0, w, h};
    format.bmiHeader.biWidth = w;
    format.bmiHeader.biHeight = h;
    format.bmiHeader.biSizeImage = static_cast<DWORD>(w * h + 2 * ((w + 1) / 2) * ((h + 1) / 2));
    other.type.lSampleSize = format.bmiHeader.biSizeImage;
    EXPECT_EQ(object->SetOutputType(0, other.Get(), 0), S_OK);
    DWORD size = 0, alignment = 0;
    EXPECT_EQ(object->GetOutputSizeInfo(0, &size, &alignment), S_OK);
    // The size follows the output type that was set and not the stream's own picture size.
    EXPECT_EQ(size, format.bmiHeader.biSizeImage);
}

// A caller may repeat the same input type without losing its output type, but after a different
// one it has to set the output type again.
void ExpectSameInputTypeKeepsOutputType(IMediaObject* object, BehaviourStream& stream) {
    TypeBlock output = PlainOutputType(stream);
    ASSERT_EQ(object->SetOutputType(0, output.Get(), 0), S_OK);
    EXPECT_EQ(object->SetInputType(0, stream.InputType(), 0), S_OK);
    HandedOutType kept;
    EXPECT_EQ(object->GetOutputCurrentType(0, &kept.type), S_OK) << "the same input type cleared the output type";
    // The smallest of changes is enough to count as another type: one byte per second for audio,
    // two pixels of width for video. Both must still be accepted, or the check below would have
    // nothing to show.
    TypeBlock other = ChangedInput(stream, [&](TypeBlock& block) {
        if (stream.audio)
            block.Audio().nAvgBytesPerSec += 1;
        else
            block.Video().bmiHeader.biWidth -= 2;
    });
    ASSERT_EQ(object->SetInputType(0, other.Get(), 0), S_OK);
    HandedOutType cleared;
    EXPECT_EQ(object->GetOutputCurrentType(0, &cleared.type), DMO_E_TYPE_NOT_SET) << "another input type kept it";
}

void ExpectInputInformation(IMediaObject* object, BehaviourStream&) {
    DWORD size = 0xDEADBEEF, lookahead = 0xDEADBEEF, alignment = 0, flags = 0;
    EXPECT_EQ(object->GetInputSizeInfo(0, &size, &lookahead, &alignment), S_OK);
    EXPECT_EQ(alignment, 1u);
    // One null pointer among the three is enough, even with the other two valid.
    EXPECT_EQ(object->GetInputSizeInfo(0, nullptr, &lookahead, &alignment), E_POINTER);
    // Starts below zero, so a call that succeeds without writing the latency fails the check that
    // it is at least 0.
    REFERENCE_TIME latency = -1;
    EXPECT_EQ(object->GetInputMaxLatency(0, &latency), S_OK);
    EXPECT_GE(latency, 0);
    EXPECT_EQ(object->GetInputStreamInfo(0, &flags), S_OK);
    EXPECT_EQ(object->GetOutputStreamInfo(0, &flags), S_OK);
    EXPECT_EQ(object->GetInputStreamInfo(1, &flags), DMO_E_INVALIDSTREAMINDEX);
}

void ExpectStreamingResources(IMediaObject* object, BehaviourStream& stream) {
    TypeBlock output = PlainOutputType(stream);
    // Runs with only the input type set, so it has to come before SetOutputType below.
    EXPECT_EQ(object->AllocateStreamingResources(), DMO_E_TYPE_NOT_SET) << "without an output type";
    ASSERT_EQ(object->SetOutputType(0, output.Get(), 0), S_OK);
    EXPECT_EQ(object->AllocateStreamingResources(), S_OK);
    EXPECT_EQ(object->FreeStreamingResources(), S_OK);
    // Taken and released in a pair, so the object is not left locked when it is destroyed.
    EXPECT_EQ(object->Lock(1), S_OK);
    EXPECT_EQ(object->Lock(0), S_OK);
}

// Runs with both types set and nothing fed. A bad stream index is reported before a null pointer,
// and the failing call must leave status as it was.
void ExpectInputStatusAndDiscontinuity(IMediaObject* object, BehaviourStream&) {
    DWORD status = 0xDEADBEEF;
    EXPECT_EQ(object->GetInputStatus(kBadStream, nullptr), DMO_E_INVALIDSTREAMINDEX);
    EXPECT_EQ(object->GetInputStatus(kBadStream, &status), DMO_E_INVALIDSTREAMINDEX);
    EXPECT_EQ(status, 0xDEADBEEFu);
    EXPECT_EQ(object->GetInputStatus(0, nullptr), E_POINTER);
    EXPECT_EQ(object->GetInputStatus(0, &status), S_OK);
    EXPECT_EQ(status, DMO_INPUT_STATUSF_ACCEPT_DATA);
    EXPECT_EQ(object->Discontinuity(kBadStream), DMO_E_INVALIDSTREAMINDEX);
    EXPECT_EQ(object->Discontinuity(0), S_OK);
    // Repeating Discontinuity, and Flush below, is no error, and with no data held the object goes
    // on accepting input.
    EXPECT_EQ(object->Discontinuity(0), S_OK);
    EXPECT_EQ(object->GetInputStatus(0, &status), S_OK);
    EXPECT_EQ(status, DMO_INPUT_STATUSF_ACCEPT_DATA);
    EXPECT_EQ(object->Flush(), S_OK);
    EXPECT_EQ(object->Flush(), S_OK);
}

// The state is part of each expectation. Cases marked Created expect DMO_E_TYPE_NOT_SET from calls
// that would succeed later, and those marked InputSet set or refuse output types themselves. An
// entry given another state would fail or check something else.
const CallCase kCallCases[] = {
    {"StreamCount", State::Created, ExpectStreamCount},
    {"InputTypesListed", State::Created, ExpectInputTypesListed},
    {"NoOutputTypeYet", State::Created, ExpectNoOutputTypeYet},
    {"SizesNeedTypes", State::Created, ExpectSizesNeedTypes},
    {"OutputTypeNeedsInputType", State::Created, ExpectOutputTypeNeedsInput},
    {"InputTypeOnOtherStream", State::Created, ExpectInputTypeOnOtherStream},
    {"NullAndZeroedInputTypes", State::Created, ExpectNullAndZeroedInputTypes},
    {"InputTypeSet", State::Created, ExpectInputTypeSet},
    {"OutputTypesOffered", State::InputSet, ExpectOutputTypesOffered},
    {"EveryOfferAccepted", State::InputSet, ExpectEveryOfferAccepted},
    {"ZeroedOutputTypeRefused", State::InputSet, ExpectZeroedOutputTypeRefused},
    {"OtherOutputFormats", State::InputSet, ExpectOtherOutputFormats},
    {"SameInputTypeKeepsOutputType", State::InputSet, ExpectSameInputTypeKeepsOutputType},
    {"InputInformation", State::InputSet, ExpectInputInformation},
    {"StreamingResources", State::InputSet, ExpectStreamingResources},
    {"InputStatusAndDiscontinuity", State::BothSet, ExpectInputStatusAndDiscontinuity},
};

class ClassCalls : public ::testing::TestWithParam<std::tuple<ClassStream, CallCase>> {};

TEST_P(ClassCalls, AnswerAsThePlatformsObjects) {
    const auto& [classStream, call] = GetParam();
    std::string why;
    // Points to the copy shared by all tests in the process. It is null when the stream could not
    // be loaded, and why then tells the reason.
    BehaviourStream* stream = StreamFor(classStream.id, why);
    if (stream == nullptr) QEL_MEDIA_MISSING() << why;
    DecoderObject object(stream->classId);
    ASSERT_EQ(object.Created(), S_OK);
    // Covers InputSet and BothSet, since an output type can only follow an input type.
    if (call.state != State::Created) {
        ASSERT_EQ(object->SetInputType(0, stream->InputType(), 0), S_OK);
    }
    if (call.state == State::BothSet) {
        // The temporary TypeBlock lives until the end of the full expression, so its format block
        // is still there while SetOutputType reads it.
        ASSERT_EQ(object->SetOutputType(0, PlainOutputType(*stream).Get(), 0), S_OK);
    }
    // An ASSERT inside the case returns only from the case's own function, so nothing that relies
    // on its success should be added after this call.
    call.run(object.Get(), *stream);
}

// Class and case, for cases that carry their name.
template <typename Case>
std::string ClassAndCaseName(const ::testing::TestParamInfo<std::tuple<ClassStream, Case>>& info) {
    // Joins the two names, for example Wma_StreamCount. googletest needs the result to be unique
    // within a suite and made of letters, digits and underscores.
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Table, ClassCalls,
                         ::testing::Combine(::testing::ValuesIn(ClassStreams()), ::testing::ValuesIn(kCallCases)),
                         ClassAndCaseName<CallCase>);

// The WMV object's checks of a video input type, applied to every video
// class: each changed type under TEST_ONLY (and set, where it is taken).
struct VideoInputCase {
    const char* name;
    // Works on a copy of the stream's input type and may resize or clear its format block. A
    // change that shortens the block must not use Video() afterwards.
    std::function<void(TypeBlock&)> change;
    // Expected both under TEST_ONLY and when the type is really set.
    HRESULT expected;
};

constexpr GUID kMediaSubtypeNone = {0xE436EB8E, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
constexpr GUID kFormatNone = {0x0F6417D6, 0xC318, 0x11D0, {0xA4, 0x3F, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96}};

void SetWidth(TypeBlock& t, LONG width) { t.Video().bmiHeader.biWidth = width; }
void SetHeight(TypeBlock& t, LONG height) { t.Video().bmiHeader.biHeight = height; }

// Each entry makes one kind of change to a type that is otherwise good, so the result can be put
// down to it. The size entries sit on both sides of the limit: 4096 is taken and 4097 refused, for
// width and height. The sign counts only for the height, where negative means rows stored top
// down: -4096 is taken, while a width of -1 is refused. The compression entries expect S_OK
// because the subtype decides the codec and biCompression does not.
const VideoInputCase kVideoInputCases[] = {
    {"AudioMajorType", [](TypeBlock& t) { t.type.majortype = MEDIATYPE_Audio; }, DMO_E_TYPE_NOT_ACCEPTED},
    {"SubtypeNone", [](TypeBlock& t) { t.type.subtype = kMediaSubtypeNone; }, DMO_E_TYPE_NOT_ACCEPTED},
    {"FormatNone", [](TypeBlock& t) { t.type.formattype = kFormatNone; }, DMO_E_TYPE_NOT_ACCEPTED},
    {"BlockOfOneByte", [](TypeBlock& t) { t.format.resize(1); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"NoBlock", [](TypeBlock& t) { t.format.clear(); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"BitmapHeaderSize0", [](TypeBlock& t) { t.Video().bmiHeader.biSize = 0; }, DMO_E_TYPE_NOT_ACCEPTED},
    {"BitmapHeaderSize1", [](TypeBlock& t) { t.Video().bmiHeader.biSize = 1; }, DMO_E_TYPE_NOT_ACCEPTED},
    {"BitmapHeaderSizeHuge", [](TypeBlock& t) { t.Video().bmiHeader.biSize = 0xDEADBEEF; },
     DMO_E_TYPE_NOT_ACCEPTED},
    // The codec-private bytes are what follows the header, whatever biSize says.
    {"BitmapHeaderSizeWithoutPrivateBytes",
     [](TypeBlock& t) { t.Video().bmiHeader.biSize = sizeof(BITMAPINFOHEADER); }, S_OK},
    {"Width0", [](TypeBlock& t) { SetWidth(t, 0); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"WidthMinus1", [](TypeBlock& t) { SetWidth(t, -1); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"Width4097", [](TypeBlock& t) { SetWidth(t, 4097); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"Width4096", [](TypeBlock& t) { SetWidth(t, 4096); }, S_OK},
    {"Height0", [](TypeBlock& t) { SetHeight(t, 0); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"Height4097", [](TypeBlock& t) { SetHeight(t, 4097); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"Height4096", [](TypeBlock& t) { SetHeight(t, 4096); }, S_OK},
    {"HeightMinus4096", [](TypeBlock& t) { SetHeight(t, -4096); }, S_OK},
    {"Compression1", [](TypeBlock& t) { t.Video().bmiHeader.biCompression = 1; }, S_OK},
    {"Compression2", [](TypeBlock& t) { t.Video().bmiHeader.biCompression = 2; }, S_OK},
    {"CompressionOther", [](TypeBlock& t) { t.Video().bmiHeader.biCompression = 0xDEADBEEF; }, S_OK},
    {"IgnoredFields",
     [](TypeBlock& t) {
         VIDEOINFOHEADER& h = t.Video();
         h.dwBitRate = h.dwBitErrorRate = 0xDEADBEEF;
         h.AvgTimePerFrame = 0xDEADBEEF;
         // biPlanes and biBitCount are 16 bits wide, hence the shorter filler.
         h.bmiHeader.biPlanes = h.bmiHeader.biBitCount = 0xDEAD;
         h.bmiHeader.biSizeImage = 0xDEADBEEF;
         h.bmiHeader.biXPelsPerMeter = h.bmiHeader.biYPelsPerMeter = 0xDEAD;
     },
     S_OK},
};

class VideoInputTypes : public ::testing::TestWithParam<std::tuple<ClassStream, VideoInputCase>> {};

TEST_P(VideoInputTypes, CheckedAsByThePlatformsObject) {
    const auto& [classStream, test] = GetParam();
    std::string why;
    BehaviourStream* stream = StreamFor(classStream.id, why);
    if (stream == nullptr) QEL_MEDIA_MISSING() << why;
    DecoderObject object(stream->classId);
    ASSERT_EQ(object.Created(), S_OK);
    TypeBlock changed = ChangedInput(*stream, test.change);
    // TEST_ONLY comes first, while the object has no type yet, so its answer cannot be influenced
    // by an earlier success. Get() is needed here because the change may have resized the block.
    EXPECT_EQ(object->SetInputType(0, changed.Get(), DMO_SET_TYPEF_TEST_ONLY), test.expected);
    EXPECT_EQ(object->SetInputType(0, changed.Get(), 0), test.expected);
    HandedOutType current;
    // A refused type must leave nothing behind: the object still reports that no input type is
    // set.
    EXPECT_EQ(object->GetInputCurrentType(0, &current.type), test.expected == S_OK ? S_OK : DMO_E_TYPE_NOT_SET);
}

INSTANTIATE_TEST_SUITE_P(Table, VideoInputTypes,
                         ::testing::Combine(::testing::ValuesIn(VideoClassStreams()),
                                            ::testing::ValuesIn(kVideoInputCases)),
                         ClassAndCaseName<VideoInputCase>);

// Packs each code with its first character in the lowest byte: "WMV1" is 0x57, 0x4D, 0x56, 0x31
// and becomes 0x31564D57. Each code needs four characters. The last one is made unsigned before it
// is shifted into the top byte, where a signed value could reach the sign bit.
std::vector<GUID> Subtypes(std::initializer_list<const char*> codes) {
    std::vector<GUID> subtypes;
    for (const char* code : codes)
        subtypes.push_back(MakeBaseSubtype(static_cast<std::uint32_t>(code[0]) | code[1] << 8 | code[2] << 16 |
                                           static_cast<std::uint32_t>(code[3]) << 24));
    return subtypes;
}

// Order counts, because ExpectInputTypesListed compares by index, and so does the number of
// entries, from which it takes the first index that must fail.
std::vector<GUID> ListedInputs(const CLSID& classId) {
    // The platform's WMV object also lists two VC-1 variants libavcodec cannot decode.
    if (classId == CLSID_WmvDecoderObject) return Subtypes({"WMV1", "WMV2", "WMVA", "WMVP", "WVP2", "WVC1", "WMV3"});
    // The audio subtypes are built from a number directly, not from four characters.
    if (classId == CLSID_WmaDecoderObject)
        return {MakeBaseSubtype(0x0160), MakeBaseSubtype(0x0161), MakeBaseSubtype(0x0162), MakeBaseSubtype(0x0163)};
    if (classId == CLSID_MsMpeg4DecoderObject) return Subtypes({"MPG4", "MP42"});
    if (classId == CLSID_MsMpeg43DecoderObject) return Subtypes({"MP43"});
    if (classId == CLSID_Mpeg4sDecoderObject) return Subtypes({"MP4S", "M4S2"});
    if (classId == CLSID_WmvAdvancedDecoderObject) return Subtypes({"WMVA"});
    if (classId == CLSID_ScreenDecoderObject) return Subtypes({"MSS1", "MSS2"});
    // Reached by any class without a line above, so a new decoder class needs its own line or it
    // will be held to this single type.
    return {MakeBaseSubtype(0x000A)};
}

}  // namespace
