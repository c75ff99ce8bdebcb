// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/support/described_stream.h"

#include "tools/qel-decode/codec_mapping.h"
#include "tools/qel-decode/media_file.h"
#include "tools/qel-decode/stream_description.h"

// Describes the streams of a media file through the host program's own demuxing and mapping code.
// A first pass over the streams builds the results and a table from file index to result position;
// a second pass over the packets uses that table to sort each one to its stream. The record made
// here borrows the codec-private bytes, with a null pointer and size 0 when there are none.
ExtraInfo DescribedStream::Extra() const {
    ExtraInfo record{};
    record.data = extra.empty() ? nullptr : extra.data();
    record.size = static_cast<std::int32_t>(extra.size());
    return record;
}

std::vector<DescribedStream> DescribeFile(const std::filesystem::path& file, std::size_t maxPacketBytes) {
    MediaFile media(file.string());
    std::vector<DescribedStream> streams;
    std::vector<std::size_t> packetBytes;
    // Stays -1 for streams left out: a file with video, subtitles and audio, both codecs in the
    // catalogue, gives 0, -1, 1.
    std::vector<int> slotOf(static_cast<std::size_t>(media.StreamCount()), -1);
    for (int index = 0; index < media.StreamCount(); ++index) {
        const AVStream& stream = media.Stream(index);
        const AVCodecParameters& codec = *stream.codecpar;
        if ((stream.disposition & AV_DISPOSITION_ATTACHED_PIC) != 0) continue;
        if (codec.codec_type != AVMEDIA_TYPE_VIDEO && codec.codec_type != AVMEDIA_TYPE_AUDIO) continue;
        const auto code = CatalogueCodeFor(codec);
        if (!code) continue;
        const StreamKind kind = codec.codec_type == AVMEDIA_TYPE_VIDEO ? kStreamKindVideo : kStreamKindAudio;
        DescribedStream described;
        described.index = index;
        described.info = DescribeStream(stream, kind, *code).info;
        if (codec.extradata != nullptr && codec.extradata_size > 0)
            described.extra.assign(codec.extradata, codec.extradata + codec.extradata_size);
        // Has to come before the push_back, while the size is still the position the new entry
        // will get.
        slotOf[static_cast<std::size_t>(index)] = static_cast<int>(streams.size());
        streams.push_back(std::move(described));
        packetBytes.push_back(0);
    }
    AVPacket* packet = av_packet_alloc();
    while (media.Read(packet)) {
        const int slot = slotOf[static_cast<std::size_t>(packet->stream_index)];
        if (slot < 0) continue;
        const auto at = static_cast<std::size_t>(slot);
        // Tested before the packet is added, so the one that crosses the limit is kept: with a
        // limit of 1000 and packets of 600 bytes, two are stored. Reading goes on because other
        // streams may still have room.
        if (packetBytes[at] >= maxPacketBytes) continue;
        packetBytes[at] += static_cast<std::size_t>(packet->size);
        streams[at].packets.push_back({{packet->data, packet->data + packet->size},
                                       PacketTime100ns(*packet, media.Stream(packet->stream_index).time_base),
                                       (packet->flags & AV_PKT_FLAG_KEY) != 0});
    }
    av_packet_free(&packet);
    return streams;
}
