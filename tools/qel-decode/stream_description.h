// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The records that describe one stream to the plug-in's pfnCreate, filled
// from what libavformat knows about the stream.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "qelwmsdk/host_records.h"

extern "C" {
#include <libavformat/avformat.h>
}

struct StreamDescription {
    StreamInfo info{};
    // Points at the stream's codec-private bytes, which the demuxer owns: the
    // description is valid while the file is open.
    ExtraInfo extra{};
    // Or at sequence headers taken from the stream's packets, held here and
    // shared by copies.
    std::shared_ptr<const std::vector<std::uint8_t>> inBandHeaders;
};

// Describes `stream` as a stream of kind `kind` for the decoder whose code is
// `fourcc`. The frame rate is always positive: the container's average rate,
// else its guessed rate when plausible, else 25.
StreamDescription DescribeStream(const AVStream& stream, StreamKind kind, std::uint32_t fourcc);

// Makes `headers` the description's codec-private bytes.
void UseInBandHeaders(StreamDescription& description, std::vector<std::uint8_t> headers);
