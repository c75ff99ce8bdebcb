// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The output types a decoder object offers and accepts: pictures in one of
// the layouts below, or 16-bit interleaved PCM at the stream's rate and
// channel count.
//
// Pictures are offered at the stream's size, in the order the platform's own
// video decoder objects offer them; one of another size is accepted too and
// the pictures are scaled to it. Every field that describes the layout
// (biBitCount, biCompression, biSizeImage, lSampleSize) must agree with it.
//
// QEL_VIDEO_OUTPUTS (a comma list of the names in output_types.cpp, such as
// yv12, yuy2, rgb24; unset means all) narrows the picture types offered and
// accepted, so that a host's fallbacks can be run on real streams. A decoder
// object reads it once, when it is made: what it offers and what it accepts
// stay the same for its life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/com/media_object.h"
#include "platform/com/media_types.h"

namespace decoders {

enum class PictureLayout { Nv12, Yv12, I420, Yuy2, Uyvy, Yvyu, Rgb32, Rgb24, Rgb565, Rgb555 };

// The sample size a host announces for the layout (lSampleSize, biSizeImage).
std::int64_t AnnouncedPictureSize(PictureLayout layout, std::int64_t width, std::int64_t height);

// The bytes one picture takes as written: packed 4:2:2 rows hold whole pixel
// pairs, so an odd width ends with a pair of its own and rows are
// 4 * ((w + 1) / 2) bytes, a byte per row more than announced.
std::int64_t WrittenPictureSize(PictureLayout layout, std::int64_t width, std::int64_t height);

// The picture types one decoder object offers and accepts.
struct PictureTypeSet {
    // What QEL_VIDEO_OUTPUTS lists now; every type when it is unset.
    static PictureTypeSet FromEnvironment();

    std::uint32_t types = 0;  // bit i: the i-th type of the table in output_types.cpp
};

// A picture type a caller chose: its layout and picture size.
struct PictureOutput {
    PictureLayout layout;
    std::int32_t width;
    std::int32_t height;
};

// The layout and size, when the type is one of `offered` and its written size
// fits in 32 bits.
std::optional<PictureOutput> AcceptPictureOutput(const DMO_MEDIA_TYPE& type, PictureTypeSet offered);

bool AcceptPcmOutput(const DMO_MEDIA_TYPE& type, std::int32_t sampleRate, std::int32_t channels);

// Every picture subtype written, in the order offered (QEL_VIDEO_OUTPUTS
// aside): false past the end.
bool WrittenPictureSubtype(std::size_t index, GUID& subtype);

// The index-th picture type of `offered` for a picture of width x height with
// the given time per frame, its format block in format (88 bytes). False past
// the end.
bool OfferedPictureType(PictureTypeSet offered, std::size_t index, std::int32_t width, std::int32_t height, REFERENCE_TIME timePerFrame,
                        DMO_MEDIA_TYPE& type, VIDEOINFOHEADER& format);

// The one PCM type offered, its format block in format (18 bytes).
void OfferedPcmType(std::int32_t sampleRate, std::int32_t channels, DMO_MEDIA_TYPE& type, WAVEFORMATEX& format);

}  // namespace decoders
