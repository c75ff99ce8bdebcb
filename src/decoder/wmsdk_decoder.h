// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// WMSDKDecoder: the object behind one decoder handle. It wraps one decoder
// object of the platform, the media types agreed with it, two media buffers
// and the single OutputInfo record handed to the host. Everything streaming
// needs is allocated by Open; Feed, Fetch and Flush only re-point and fill it.
#pragma once

#include <cstdint>

#include "platform/com/media_object.h"
#include "qelwmsdk/host_records.h"

class CHandlingMediaBuffer;
struct CodecEntry;

class WMSDKDecoder {
public:
    WMSDKDecoder();
    ~WMSDKDecoder();
    WMSDKDecoder(const WMSDKDecoder&) = delete;
    WMSDKDecoder& operator=(const WMSDKDecoder&) = delete;

    // 1 on success, 0 on failure. A failed Open leaves what it acquired for
    // Reset (or the destructor) to release.
    std::int32_t Open(const StreamInfo* stream, const ExtraInfo* extra);
    // Back to the empty state from any state; running it twice changes nothing.
    void Reset();

    // size when the packet was handed to the decoder object, else 0.
    std::int32_t Feed(const std::uint8_t* payload, std::int32_t size, std::int64_t timestamp);
    // The record when one output was delivered, else null.
    const OutputInfo* Fetch();
    // Drops what the decoder object holds and forgets the audio timestamps.
    void Flush();

private:
    bool OpenVideo(const StreamInfo& stream, const CodecEntry& codec, const std::uint8_t* extra, std::int32_t extraSize);
    bool OpenAudio(const StreamInfo& stream, const CodecEntry& codec, const std::uint8_t* extra, std::int32_t extraSize);
    bool CreateMediaObject(const CodecEntry& codec);
    bool NegotiateVideoOutput(std::int32_t width, std::int32_t height);
    bool CreateBuffers();
    std::uint8_t* OutputTarget() const;
    void ConvertPicture();
    void CompleteAudioBlock();

    DMO_MEDIA_TYPE m_inputType;
    DMO_MEDIA_TYPE m_outputType;
    IMediaObject* m_mediaObject;
    CHandlingMediaBuffer* m_inputBuffer;
    CHandlingMediaBuffer* m_outputBuffer;
    OutputInfo* m_output;
    std::uint8_t* m_convertBuffer;
    std::int32_t m_outputCapacity;
    std::int32_t m_kind;
    std::int64_t m_lastTimestamp;
    std::int64_t m_lastDuration;
};
