// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What the behaviour table's tests share: the streams (loaded once), media
// types and buffers of the test's own, and the calling sequence of
// DirectShow's DMO Wrapper filter. Decoder objects are created as
// DecoderObject (tests/support/decoder_object_harness.h), through CoCreateInstance.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/com/media_object.h"
#include "platform/com/media_types.h"
#include "tests/dmo_behaviour/behaviour_streams.h"
#include "tests/support/decoder_object_harness.h"

// The stream, loaded on first use; null with the reason in why.
BehaviourStream* StreamFor(BehaviourStreamId id, std::string& why);

// A stream that stands for a class in the table.
struct ClassStream {
    const char* name;
    BehaviourStreamId id;
};
void PrintTo(const ClassStream& stream, std::ostream* out);
// One per decoder class; the video ones first.
const std::vector<ClassStream>& ClassStreams();
const std::vector<ClassStream>& VideoClassStreams();
// Every stream, for the streaming cases.
const std::vector<ClassStream>& AllStreams();

// A media type with a format block of its own.
struct TypeBlock {
    DMO_MEDIA_TYPE type{};
    std::vector<BYTE> format;
    // The type pointing at format.
    const DMO_MEDIA_TYPE* Get();
    VIDEOINFOHEADER& Video() { return *reinterpret_cast<VIDEOINFOHEADER*>(format.data()); }
    WAVEFORMATEX& Audio() { return *reinterpret_cast<WAVEFORMATEX*>(format.data()); }
};

TypeBlock InputTypeOf(BehaviourStream& stream);
// The input type changed by change.
TypeBlock ChangedInput(BehaviourStream& stream, const std::function<void(TypeBlock&)>& change);
// YV12 at the stream's size, or its PCM, as the plug-in builds them.
TypeBlock PlainOutputType(const BehaviourStream& stream);

// A type a decoder object handed out; its format block freed at the end.
struct HandedOutType {
    DMO_MEDIA_TYPE type{};
    HandedOutType() = default;
    HandedOutType(const HandedOutType&) = delete;
    HandedOutType& operator=(const HandedOutType&) = delete;
    ~HandedOutType();
};

bool SameType(const DMO_MEDIA_TYPE& a, const DMO_MEDIA_TYPE& b);

HRESULT Feed(IMediaObject* object, const BehaviourPacket& packet, DWORD flags, REFERENCE_TIME time,
             REFERENCE_TIME length);
// GetOutputSizeInfo's size (checked to succeed with alignment 1).
DWORD OutputSize(IMediaObject* object);

// Both types set as the stream needs: false (with a failure) when refused.
bool SetTypes(IMediaObject* object, BehaviourStream& stream);

// DirectShow's DMO Wrapper filter's sequence: every packet with its time,
// ProcessOutput (discarding when no buffer) until nothing more comes, and at
// the end Discontinuity and ProcessOutput again. Checks that input is never
// refused and that INCOMPLETE is set exactly when more output follows.
// Starts at packet firstPacket, taking what waits already.
std::vector<ObjectOutput> DecodeLikeTheWrapper(IMediaObject* object, const BehaviourStream& stream,
                                         std::size_t firstPacket = 0);

// The outputs' bytes one after another.
std::vector<BYTE> Joined(const std::vector<ObjectOutput>& outputs);
std::vector<BYTE> Joined(const std::vector<std::vector<BYTE>>& blocks);
