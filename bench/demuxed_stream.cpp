// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/demuxed_stream.h"

#include <stdexcept>

namespace {

// Loads one stream in a single run through the file: FirstStream picks the index or throws, then
// the constructor keeps a clone of each matching packet and its time at the same position in two
// vectors.
int FirstStream(const MediaFile& file, AVMediaType type, const std::string& path) {
    const std::optional<int> index = file.FirstStreamOf(type);
    if (!index) throw std::runtime_error(path + " has no " + av_get_media_type_string(type) + " stream");
    return *index;
}

}  // namespace

// m_file must stay declared before m_index, whose initialiser searches it.
DemuxedStream::DemuxedStream(const std::string& path, AVMediaType type)
    : m_file(path), m_index(FirstStream(m_file, type, path)) {
    AVPacket* packet = av_packet_alloc();
    if (packet == nullptr) throw std::bad_alloc();
    while (m_file.Read(packet)) {
        // Empty packets are left out because libavcodec takes one as the end of the stream.
        if (packet->stream_index != m_index || packet->size <= 0) continue;
        AVPacket* kept = av_packet_clone(packet);
        if (kept == nullptr) break;
        m_packets.push_back(kept);
        m_times.push_back(PacketTime100ns(*packet, Stream().time_base));
    }
    av_packet_free(&packet);
    // Read returns false at the end and on failure alike; the error text tells them apart.
    if (!m_file.ReadError().empty()) throw std::runtime_error("cannot read " + path + ": " + m_file.ReadError());
    if (m_packets.empty()) throw std::runtime_error(path + " has no packets in its stream");
}

DemuxedStream::~DemuxedStream() {
    for (AVPacket*& packet : m_packets) av_packet_free(&packet);
}
