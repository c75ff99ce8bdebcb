// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// One stream of a media file, read into memory whole, so that decoding can be
// measured without the demuxer: its packets in file order with their times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

#include "tools/qel-decode/media_file.h"

class DemuxedStream {
public:
    // The first stream of `type` in the file. Throws std::runtime_error when
    // the file cannot be read or has no such stream.
    DemuxedStream(const std::string& path, AVMediaType type);
    ~DemuxedStream();
    DemuxedStream(const DemuxedStream&) = delete;
    DemuxedStream& operator=(const DemuxedStream&) = delete;

    const AVStream& Stream() const { return m_file.Stream(m_index); }
    // Packets with a payload, each holding its own reference.
    const std::vector<AVPacket*>& Packets() const { return m_packets; }
    // Each packet's time in 100-ns units, -1 when it has none.
    const std::vector<std::int64_t>& Times() const { return m_times; }

private:
    MediaFile m_file;
    int m_index;
    std::vector<AVPacket*> m_packets;
    std::vector<std::int64_t> m_times;
};
