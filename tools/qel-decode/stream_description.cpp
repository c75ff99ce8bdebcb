// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/stream_description.h"

#include <cctype>
#include <limits>

namespace {

constexpr double kFallbackFrameRate = 25.0;
// libavformat guesses a stream's rate from its timestamps; on millisecond
// containers with jittery stamps (ASF) that guess is the clock itself, 1000.
constexpr double kMostPlausibleFrameRate = 240.0;

bool Usable(AVRational rate, double limit) {
    return rate.num > 0 && rate.den > 0 && av_q2d(rate) <= limit;
}

std::int32_t ClampToInt32(std::int64_t value) {
    if (value < 0) return 0;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// The bitmap compression code: the container's tag, else the code in upper
// case as a Windows writer would store it.
std::uint32_t CompressionOf(const AVCodecParameters& codec, std::uint32_t fourcc) {
    if (codec.codec_tag != 0) return codec.codec_tag;
    std::uint32_t upper = 0;
    for (int i = 0; i < 4; ++i)
        upper |= static_cast<std::uint32_t>(std::toupper(static_cast<int>((fourcc >> (8 * i)) & 0xFF))) << (8 * i);
    return upper;
}

double FrameRateOf(const AVStream& stream) {
    if (Usable(stream.avg_frame_rate, std::numeric_limits<double>::max())) return av_q2d(stream.avg_frame_rate);
    if (Usable(stream.r_frame_rate, kMostPlausibleFrameRate)) return av_q2d(stream.r_frame_rate);
    return kFallbackFrameRate;
}

}  // namespace

StreamDescription DescribeStream(const AVStream& stream, StreamKind kind, std::uint32_t fourcc) {
    const AVCodecParameters& codec = *stream.codecpar;
    StreamDescription description;
    StreamInfo& info = description.info;
    info.kind = kind;
    info.fourcc = fourcc;
    if (kind == kStreamKindVideo) {
        info.bitRate = ClampToInt32(codec.bit_rate);
        info.width = codec.width;
        info.height = codec.height;
        info.frameRate = FrameRateOf(stream);
        info.compression = CompressionOf(codec, fourcc);
        // Windows writers store 24 for these codecs; containers without a
        // bitmap header leave it 0.
        info.bitCount = static_cast<std::uint16_t>(codec.bits_per_coded_sample > 0 ? codec.bits_per_coded_sample : 24);
    } else {
        info.sampleRate = codec.sample_rate;
        info.channels = codec.ch_layout.nb_channels;
        info.bitsPerSample = static_cast<std::uint16_t>(codec.bits_per_coded_sample > 0 ? codec.bits_per_coded_sample : 16);
        info.blockAlign = static_cast<std::uint16_t>(codec.block_align);
        info.avgBytesPerSec = ClampToInt32(codec.bit_rate / 8);
    }
    if (codec.extradata != nullptr && codec.extradata_size > 0) {
        description.extra.data = codec.extradata;
        description.extra.size = codec.extradata_size;
    }
    return description;
}

void UseInBandHeaders(StreamDescription& description, std::vector<std::uint8_t> headers) {
    description.inBandHeaders = std::make_shared<const std::vector<std::uint8_t>>(std::move(headers));
    description.extra.data = description.inBandHeaders->data();
    description.extra.size = static_cast<std::int32_t>(description.inBandHeaders->size());
}
