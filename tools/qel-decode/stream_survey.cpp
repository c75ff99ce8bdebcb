// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/stream_survey.h"

#include <memory>
#include <new>
#include <stdexcept>

#include "tools/qel-decode/libav_handles.h"

namespace {

using Filter = libav::BitstreamFilterHandle;

// extract_extradata for one stream, or null when this FFmpeg lacks it.
Filter HeaderFilter(const AVStream& stream) {
    const AVBitStreamFilter* kind = av_bsf_get_by_name("extract_extradata");
    AVBSFContext* filter = nullptr;
    if (kind == nullptr || av_bsf_alloc(kind, &filter) < 0) return nullptr;
    // Takes ownership at once, so that the early returns below free the context.
    Filter owned(filter);
    if (avcodec_parameters_copy(filter->par_in, stream.codecpar) < 0) return nullptr;
    // The parameters and the time base must be in place before av_bsf_init, which reads them.
    filter->time_base_in = stream.time_base;
    if (av_bsf_init(filter) < 0) return nullptr;
    return owned;
}

// The headers the filter finds in `packet`, which it consumes; empty if none.
std::vector<std::uint8_t> HeadersIn(AVBSFContext& filter, AVPacket* packet) {
    std::vector<std::uint8_t> headers;
    if (av_bsf_send_packet(&filter, packet) < 0) {
        // A failed send leaves the packet with the caller, so it is released here to consume it in
        // this case too.
        av_packet_unref(packet);
        return headers;
    }
    // Drains the filter, which may refuse new input while output is waiting. The caller's packet
    // is reused for the output; only the first headers found are kept.
    while (av_bsf_receive_packet(&filter, packet) == 0) {
        std::size_t size = 0;
        const std::uint8_t* data = av_packet_get_side_data(packet, AV_PKT_DATA_NEW_EXTRADATA, &size);
        if (data != nullptr && size > 0 && headers.empty()) headers.assign(data, data + size);
        av_packet_unref(packet);
    }
    return headers;
}

}  // namespace

bool NeedsInBandHeaders(const AVCodecParameters& codec) {
    return (codec.codec_id == AV_CODEC_ID_VC1 || codec.codec_id == AV_CODEC_ID_MPEG4) &&
           (codec.extradata == nullptr || codec.extradata_size <= 0);
}

StreamSurvey::StreamSurvey(const std::string& path) {
    MediaFile file(path);
    std::map<int, Filter> filters;
    // A stream whose filter cannot be made is simply not entered; its in-band headers then stay
    // empty.
    for (int index = 0; index < file.StreamCount(); ++index)
        if (NeedsInBandHeaders(*file.Stream(index).codecpar))
            if (Filter filter = HeaderFilter(file.Stream(index))) filters.emplace(index, std::move(filter));
    const libav::PacketHandle packet(av_packet_alloc());
    if (!packet) throw std::bad_alloc();
    // The limit counts the packets of all streams together, not of each.
    for (int read = 0; read < kPacketLimit && file.Read(packet.get()); ++read) {
        // Copied out now, because HeadersIn consumes the packet and its fields are reset.
        const int index = packet->stream_index;
        m_withPackets.insert(index);
        const auto filter = filters.find(index);
        if (filter == filters.end()) continue;
        std::vector<std::uint8_t> headers = HeadersIn(*filter->second, packet.get());
        if (headers.empty()) continue;
        m_headers[index] = std::move(headers);
        // The first headers settle a stream: with its filter gone, its later packets are only
        // noted as present.
        filters.erase(filter);
    }
}

bool StreamSurvey::HasPackets(int index) const { return m_withPackets.count(index) != 0; }

const std::vector<std::uint8_t>& StreamSurvey::InBandHeaders(int index) const {
    // A static empty vector, so that the returned reference outlives the call.
    static const std::vector<std::uint8_t> kNone;
    const auto found = m_headers.find(index);
    return found == m_headers.end() ? kNone : found->second;
}
