// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// One stream of a media file read with libavformat: its codec parameters and
// its packets, with timestamps in 100-ns units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

extern "C" {
#include <libavcodec/codec_par.h>
#include <libavutil/avutil.h>
}

#include "tools/qel-decode/libav_handles.h"

struct DemuxedPacket {
    std::vector<std::uint8_t> bytes;
    std::int64_t timestamp = -1;  // as a host gives it: presentation time, else decoding time, else -1
    bool keyFrame = false;
    // The container's own times, AV_NOPTS_VALUE when absent.
    std::int64_t presentationTime = AV_NOPTS_VALUE;
    std::int64_t decodingTime = AV_NOPTS_VALUE;
};

struct DemuxedStream {
    int index = -1;  // in the file
    libav::CodecParametersHandle parameters;
    std::vector<DemuxedPacket> packets;
};

// The first stream of the kind (and of the codec, unless AV_CODEC_ID_NONE)
// that is not a cover picture, with at most maxPackets packets; null when the
// file cannot be read or has no such stream.
std::optional<DemuxedStream> Demux(const std::filesystem::path& file, AVMediaType kind,
                                   std::size_t maxPackets = SIZE_MAX, AVCodecID codec = AV_CODEC_ID_NONE);
