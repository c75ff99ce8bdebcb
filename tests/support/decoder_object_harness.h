// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Drives a stand-in decoder object directly through CoCreateInstance and
// IMediaObject, with media types built the way the plug-in builds them and
// packets fed by the plug-in's calling contract.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/com/media_object.h"
#include "tests/support/demuxed_stream.h"
#include "tests/support/direct_decode.h"

// A media type together with the format block it points at.
class MediaType {
public:
    MediaType(const DMO_MEDIA_TYPE& type, std::vector<BYTE> format) : m_type(type), m_format(std::move(format)) {}
    std::vector<BYTE>& Format() { return m_format; }
    DMO_MEDIA_TYPE& Type() { return m_type; }
    // The type with pbFormat and cbFormat describing the format block.
    const DMO_MEDIA_TYPE* Get();

private:
    DMO_MEDIA_TYPE m_type;
    std::vector<BYTE> m_format;
};

MediaType VideoInputType(std::uint32_t code, int width, int height, const std::vector<std::uint8_t>& codecPrivate);
MediaType AudioInputType(std::uint16_t tag, int sampleRate, int channels, int blockAlign, int avgBytesPerSec,
                         const std::vector<std::uint8_t>& codecPrivate);
// The input type of a demuxed stream under the catalogue's code or tag.
MediaType InputTypeOf(const AVCodecParameters& parameters, std::uint32_t codeOrTag);
MediaType PictureOutputType(Layout layout, int width, int height);
MediaType PcmOutputType(int sampleRate, int channels);

// One created decoder object, released at the end.
class DecoderObject {
public:
    explicit DecoderObject(const CLSID& classId);
    ~DecoderObject();
    DecoderObject(const DecoderObject&) = delete;
    DecoderObject& operator=(const DecoderObject&) = delete;

    HRESULT Created() const { return m_created; }
    IMediaObject* operator->() const { return m_object; }
    IMediaObject* Get() const { return m_object; }

private:
    IMediaObject* m_object = nullptr;  // before m_created, which fills it
    HRESULT m_created;
};

struct ObjectOutput {
    std::vector<std::uint8_t> bytes;
    REFERENCE_TIME timestamp = -1;  // -1 when the object did not stamp it
    REFERENCE_TIME timeLength = 0;  // rtTimelength as the object left it
    DWORD status = 0;
};

struct OutputCall {
    HRESULT result = E_FAIL;
    DWORD length = 0;  // as the object set it
    DWORD status = 0;  // of the output descriptor, preset to garbage
    REFERENCE_TIME timestamp = -1;  // -1 when the object did not stamp it
    REFERENCE_TIME timeLength = 0;
    ULONG bufferReferences = 0;     // on the buffer after the call: 1 when none was kept
};

// One ProcessOutput with the flags into the caller's memory of maxLength
// bytes. Allocates nothing, so that the object's own allocations can be
// failed one by one.
OutputCall CallProcessOutput(IMediaObject* object, BYTE* storage, DWORD maxLength, DWORD flags = 0);

// One ProcessOutput with the flags into a fresh buffer of maxLength bytes.
// Checks that no byte behind maxLength is touched and that the length set
// fits.
HRESULT FetchOne(IMediaObject* object, DWORD maxLength, ObjectOutput& output, DWORD flags = 0);

// Checks the times of the PCM blocks of the stream's packets from
// firstPacket on: a block that starts a frame the direct decode stamps has
// that frame's time; the first block, when its frame is not stamped, has the
// first packet's time; every other one follows the block before it by that
// block's samples (to a unit, for rounding). So every block has a time when
// the first packet has one. Also checks that the blocks split the frames in
// whole sample frames.
void ExpectPcmTimes(const std::vector<ObjectOutput>& blocks, const DecodedPcm& expected, const DemuxedStream& stream,
                    std::size_t firstPacket = 0);

// Feeds packets [first, end) with flags 7 and their timestamps, fetching
// until S_FALSE after each, into buffers of maxLength bytes. Checks that
// input is refused exactly while output waits, that the object keeps no
// reference on the input buffer, and that it does not read the packet's
// bytes after ProcessInput (they are overwritten).
std::vector<ObjectOutput> FeedAndFetch(IMediaObject* object, const DemuxedStream& stream, std::size_t first,
                                       std::size_t end, DWORD maxLength);
