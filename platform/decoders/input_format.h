// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The compressed stream as an input media type describes it, read from the
// format block without ever reading past cbFormat.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/com/media_object.h"
#include "platform/decoders/decoder_classes.h"

namespace decoders {

struct InputFormat {
    MediaKind kind = MediaKind::Video;
    // Video: Data1 of the subtype, a four-character code. Audio: wFormatTag.
    std::uint32_t codeOrTag = 0;
    std::int64_t bitRate = 0;  // bits per second
    // Video: picture size from biWidth and biHeight, each 1 to 4096 (the
    // height's sign, the row order, does not matter to a decoder).
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitCount = 0;
    REFERENCE_TIME timePerFrame = 0;
    // Audio.
    std::int32_t sampleRate = 0;
    std::int32_t channels = 0;
    std::int32_t blockAlign = 0;
    std::int32_t bitsPerSample = 0;
    // The bytes behind the VIDEOINFOHEADER (all the rest of the block) or the
    // WAVEFORMATEX (cbSize of them).
    std::vector<std::uint8_t> codecPrivate;
};

// Null when the type is not a well-formed video input (FORMAT_VideoInfo, a
// subtype made from a four-character code, a size within picture_limits.h,
// a biSize from the bitmap header's own size to the end of the block) or
// audio input (FORMAT_WaveFormatEx, a subtype made from its wave format tag,
// a positive rate and channel count, cbSize within the block).
std::optional<InputFormat> ReadInputFormat(const DMO_MEDIA_TYPE& type);

}  // namespace decoders
