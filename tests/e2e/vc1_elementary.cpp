// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/e2e/vc1_elementary.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "tools/qel-decode/libav_handles.h"

namespace e2e {
namespace {

// Demuxes one VC-1 stream with libavformat, rebuilds it in memory with start codes and writes it
// out in one go. The headers are located in the codec-private bytes first, because the packet loop
// copies them in front of key packets. Packets without a start code get the frame one below.
constexpr std::uint8_t kFrameStartCode[] = {0, 0, 1, 0x0D};

bool StartsWithStartCode(const std::uint8_t* data, int size) {
    return size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 1;
}

}  // namespace

bool WriteVc1Elementary(const std::filesystem::path& asf, int stream, const std::filesystem::path& output) {
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, asf.c_str(), nullptr, nullptr) < 0) return false;
    const libav::InputHandle format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0 || stream < 0 || stream >= static_cast<int>(format->nb_streams))
        return false;
    const AVCodecParameters& codec = *format->streams[stream]->codecpar;
    if (codec.codec_id != AV_CODEC_ID_VC1 || codec.extradata_size < 4) return false;
    // ASF's codec-private bytes: a byte of their own, then the headers.
    const std::uint8_t* end = codec.extradata + codec.extradata_size;
    // Moves to the first 0 0 1: from 0x25, 0, 0, 1, 0x0F it steps on by one byte.
    const std::uint8_t* headers = codec.extradata;
    while (headers + 4 <= end && !StartsWithStartCode(headers, static_cast<int>(end - headers))) ++headers;
    if (headers + 4 > end) return false;

    std::vector<std::uint8_t> bytes;
    const libav::PacketHandle packet(av_packet_alloc());
    while (packet && av_read_frame(format.get(), packet.get()) == 0) {
        if (packet->stream_index == stream && packet->size > 0) {
            const bool key = (packet->flags & AV_PKT_FLAG_KEY) != 0;
            // A key packet opening with 0 0 1 0x0F brings its own sequence header, so no second
            // copy goes in. The size check runs before data[3] is read.
            if (key && !(StartsWithStartCode(packet->data, packet->size) && packet->data[3] == 0x0F))
                bytes.insert(bytes.end(), headers, end);
            if (!StartsWithStartCode(packet->data, packet->size))
                bytes.insert(bytes.end(), std::begin(kFrameStartCode), std::end(kFrameStartCode));
            bytes.insert(bytes.end(), packet->data, packet->data + packet->size);
        }
        // Packets of other streams need this too, or their buffers would leak at the next read.
        av_packet_unref(packet.get());
    }
    std::ofstream out(output, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream without packets gives false, though the empty output file exists by then.
    return !bytes.empty() && static_cast<bool>(out);
}

}  // namespace e2e
