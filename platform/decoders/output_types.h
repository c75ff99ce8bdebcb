// The output types a decoder object accepts: YV12, YUY2 or bottom-up RGB24
// pictures of the stream's own size, or 16-bit interleaved PCM at the
// stream's rate and channel count.
//
// QEL_VIDEO_OUTPUTS (a comma list of yv12, yuy2, rgb24; unset means all)
// narrows the accepted picture types, so that a host's fallbacks can be run
// on real streams. It is read on every SetOutputType.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/com/media_object.h"

namespace decoders {

enum class PictureLayout { Yv12, Yuy2, Rgb24 };

// The sample size a host announces for the layout (lSampleSize, biSizeImage).
std::int64_t AnnouncedPictureSize(PictureLayout layout, std::int64_t width, std::int64_t height);

// The bytes one picture takes as written: YUY2 rows hold whole pixel pairs,
// so an odd width ends with a pair of its own and rows are 4 * ((w + 1) / 2)
// bytes, a byte per row more than announced.
std::int64_t WrittenPictureSize(PictureLayout layout, std::int64_t width, std::int64_t height);

// The layout, when the type is an accepted picture type of exactly this size
// whose biBitCount, biCompression, biSizeImage and lSampleSize agree with it.
std::optional<PictureLayout> AcceptPictureOutput(const DMO_MEDIA_TYPE& type, std::int32_t width, std::int32_t height);

bool AcceptPcmOutput(const DMO_MEDIA_TYPE& type, std::int32_t sampleRate, std::int32_t channels);

}  // namespace decoders
