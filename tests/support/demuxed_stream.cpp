// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/support/demuxed_stream.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

#include "platform/com/time_units.h"

namespace {

// Picks the first stream of a media file that matches the wanted kind and codec, and copies its
// parameters and non-empty packets into memory that outlives the demuxer. Packet times pass
// through this helper, which rescales them from the stream's time base to 100-ns units. An absent
// time stays AV_NOPTS_VALUE instead of being rescaled into a number; in a 1/1000 time base, 40
// becomes 400000.
std::int64_t In100ns(std::int64_t time, AVRational timeBase) {
    return time == AV_NOPTS_VALUE ? AV_NOPTS_VALUE : av_rescale_q(time, timeBase, {1, kTimeUnitsPerSecond});
}

}  // namespace

std::optional<DemuxedStream> Demux(const std::filesystem::path& file, AVMediaType kind, std::size_t maxPackets,
                                   AVCodecID codec) {
    AVFormatContext* opened = nullptr;
    // libavformat takes UTF-8 names on every platform.
    const std::u8string name = file.u8string();
    if (avformat_open_input(&opened, reinterpret_cast<const char*>(name.c_str()), nullptr, nullptr) < 0)
        return std::nullopt;
    // Takes over the context only after a successful open, since libavformat frees it itself when
    // the open fails.
    libav::InputHandle input(opened);
    if (avformat_find_stream_info(input.get(), nullptr) < 0) return std::nullopt;
    int index = -1;
    for (unsigned i = 0; i < input->nb_streams && index < 0; ++i) {
        const AVStream& candidate = *input->streams[i];
        // Cover pictures are reported as video streams, so without the disposition test one could
        // be taken for the video.
        if (candidate.codecpar->codec_type == kind &&
            (codec == AV_CODEC_ID_NONE || candidate.codecpar->codec_id == codec) &&
            (candidate.disposition & AV_DISPOSITION_ATTACHED_PIC) == 0)
            index = static_cast<int>(i);
    }
    if (index < 0) return std::nullopt;
    const AVStream& stream = *input->streams[index];

    DemuxedStream demuxed;
    demuxed.index = index;
    demuxed.parameters.reset(avcodec_parameters_alloc());
    // The stream's own parameters belong to the input context, so the result needs its own copy.
    if (!demuxed.parameters || avcodec_parameters_copy(demuxed.parameters.get(), stream.codecpar) < 0)
        return std::nullopt;
    libav::PacketHandle packet(av_packet_alloc());
    // A read error ends the loop just as the end of the file does, and the packets read so far are
    // returned.
    while (demuxed.packets.size() < maxPackets && av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == index && packet->size > 0) {
            DemuxedPacket& kept = demuxed.packets.emplace_back();
            kept.bytes.assign(packet->data, packet->data + packet->size);
            kept.presentationTime = In100ns(packet->pts, stream.time_base);
            kept.decodingTime = In100ns(packet->dts, stream.time_base);
            const std::int64_t time = kept.presentationTime != AV_NOPTS_VALUE ? kept.presentationTime : kept.decodingTime;
            // The fallback changes only this field: with no presentation time and a decoding time
            // of 400000, timestamp is 400000 while presentationTime stays AV_NOPTS_VALUE.
            kept.timestamp = time == AV_NOPTS_VALUE ? -1 : time;
            kept.keyFrame = (packet->flags & AV_PKT_FLAG_KEY) != 0;
        }
        av_packet_unref(packet.get());
    }
    return demuxed;
}
