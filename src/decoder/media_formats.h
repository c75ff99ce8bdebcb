// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The media types and format blocks a decoder hands to its decoder object,
// built from the host's stream description.
#pragma once

#include <array>
#include <cstdint>

#include "platform/com/media_object.h"
#include "platform/com/media_types.h"
#include "qelwmsdk/host_records.h"

namespace media_formats {

// AvgTimePerFrame: 10,000,000 / frameRate truncated to 32 bits, or 0 when the
// rate is not a positive finite number or the quotient does not fit.
REFERENCE_TIME FrameDuration(double frameRate);

// The headers of the format blocks; an input block holds the codec-private
// bytes behind its header.
VIDEOINFOHEADER VideoInputFormatHeader(const StreamInfo& stream, std::int32_t extraSize);
VIDEOINFOHEADER VideoOutputFormatHeader(const StreamInfo& stream);
WAVEFORMATEX AudioInputFormatHeader(const StreamInfo& stream, WORD formatTag, std::int32_t extraSize);
WAVEFORMATEX AudioOutputFormatHeader(const StreamInfo& stream);

// The media types that carry the format blocks.
DMO_MEDIA_TYPE VideoInputMediaType(const GUID& subtype, BYTE* formatBlock, ULONG formatSize);
DMO_MEDIA_TYPE VideoOutputMediaType(BYTE* formatBlock);
DMO_MEDIA_TYPE AudioInputMediaType(const GUID& subtype, BYTE* formatBlock, ULONG formatSize);
DMO_MEDIA_TYPE AudioOutputMediaType(BYTE* formatBlock);

struct OutputCandidate {
    GUID subtype;
    WORD bitCount;
    DWORD compression;
    std::int64_t size;  // true value; the set-up fails where it leaves 32 bits
};

// YV12, then YUY2, then RGB24, in the order they are offered.
std::array<OutputCandidate, 3> VideoOutputCandidates(std::int32_t width, std::int32_t height);

}  // namespace media_formats
