// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/plugin_stream_decoder.h"

#include <new>

namespace {

StreamDescription Describe(const DecoderInfo& descriptor, const DemuxedStream& stream) {
    return DescribeStream(stream.Stream(), static_cast<StreamKind>(descriptor.kind), descriptor.fourcc);
}

}  // namespace

PluginStreamDecoder::PluginStreamDecoder(const DecoderInfo& descriptor, const DemuxedStream& stream)
    : m_stream(stream),
      m_description(Describe(descriptor, stream)),
      m_decoder(descriptor, m_description),
      m_packet(av_packet_alloc()) {
    if (m_packet == nullptr) throw std::bad_alloc();
}

PluginStreamDecoder::~PluginStreamDecoder() { av_packet_free(&m_packet); }

void PluginStreamDecoder::DecodeAll() {
    m_decoder.Flush();
    const std::vector<AVPacket*>& packets = m_stream.Packets();
    for (std::size_t i = 0; i < packets.size(); ++i) {
        // The loop keeps the packet it is given, as it keeps a demuxer's. The
        // stream holds every packet's bytes, so it is given a view of them
        // without a reference of its own: it costs the loop no more than the
        // direct loop pays for the same packet.
        av_packet_unref(m_packet);
        m_packet->data = packets[i]->data;
        m_packet->size = packets[i]->size;
        m_packet->flags = packets[i]->flags;
        m_decoder.Decode(m_packet, m_stream.Times()[i], m_counts);
    }
}
