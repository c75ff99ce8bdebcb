// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The streams the decoder-object behaviour table runs on. The table itself
// is the same on every platform; each platform's test program provides the
// streams (packets from its own demuxer) and what a direct decode of each,
// drained at the end, gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/media_object.h"

enum class BehaviourStreamId {
    MsMpeg4v2,     // MP42 on the MPEG-4 v1/v2 class
    MsMpeg4v3,     // MP43
    Mpeg4BFrames,  // M4S2 with B-pictures
    Wmv2,
    Wmv3,          // the shared WMV3 sample
    Vc1AsWmva,     // the shared VC-1 sample under the advanced class's WMVA
    Mss2,          // the shared screen sample
    Wma2,
    Wma1,          // under WMA 1's own tag 0x0160
    WmaVoice,      // the shared speech sample
};

struct BehaviourPacket {
    std::vector<BYTE> bytes;
    REFERENCE_TIME time = -1;  // as a host gives it; -1 when the container has none
    bool keyFrame = false;
};

struct BehaviourStream {
    CLSID classId{};
    bool audio = false;
    // The input type as the plug-in builds it, its format block apart.
    DMO_MEDIA_TYPE inputType{};
    std::vector<BYTE> inputFormat;
    std::int32_t width = 0, height = 0;         // video
    std::int32_t sampleRate = 0, channels = 0;  // audio
    std::vector<BehaviourPacket> packets;
    // A direct decode's output, drained at the end: YV12 pictures, or the
    // 16-bit PCM of each decoded frame.
    std::vector<std::vector<BYTE>> drained;

    // The input type pointing at inputFormat.
    const DMO_MEDIA_TYPE* InputType() {
        inputType.pbFormat = inputFormat.data();
        inputType.cbFormat = static_cast<ULONG>(inputFormat.size());
        return &inputType;
    }
};

// Provided by each platform's test program: the stream, or null with the
// reason (a shared sample not there, no ffmpeg to make one) in why.
std::optional<BehaviourStream> LoadBehaviourStream(BehaviourStreamId id, std::string& why);
