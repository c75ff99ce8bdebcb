// The media types and format blocks a decoder hands to its decoder object,
// built from the host's stream description.
#pragma once

#include <array>
#include <cstdint>

#include "platform/com/media_object.h"
#include "platform/com/media_types.h"
#include "src/plugin/host_records.h"

namespace media_formats {

// AvgTimePerFrame: 10,000,000 / frameRate truncated to 32 bits, or 0 when the
// rate is not a positive finite number or the quotient does not fit.
REFERENCE_TIME FrameDuration(double frameRate);

VIDEOINFOHEADER VideoInput(const StreamInfo& stream, std::int32_t extraSize);
VIDEOINFOHEADER VideoOutput(const StreamInfo& stream);
WAVEFORMATEX AudioInput(const StreamInfo& stream, WORD formatTag, std::int32_t extraSize);
WAVEFORMATEX AudioOutput(const StreamInfo& stream);

DMO_MEDIA_TYPE VideoInputType(const GUID& subtype, BYTE* format, ULONG formatSize);
DMO_MEDIA_TYPE VideoOutputType(BYTE* format);
DMO_MEDIA_TYPE AudioInputType(const GUID& subtype, BYTE* format, ULONG formatSize);
DMO_MEDIA_TYPE AudioOutputType(BYTE* format);

struct OutputCandidate {
    GUID subtype;
    WORD bitCount;
    DWORD compression;
    std::int64_t size;  // true value; the set-up fails where it leaves 32 bits
};

// YV12, then YUY2, then RGB24, in the order they are offered.
std::array<OutputCandidate, 3> VideoOutputCandidates(std::int32_t width, std::int32_t height);

}  // namespace media_formats
