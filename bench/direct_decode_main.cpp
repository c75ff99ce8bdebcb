// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// qel-direct-decode FILE: the peer of a whole qel-decode run with no output
// option, as a program would be written that decodes without the plug-in:
// libavformat reads the file, libavcodec's send/receive loop (one thread, as
// the decoder objects run it) decodes its first video stream, and the count
// of pictures is printed. Exit 1 when the file cannot be decoded.
#include <cstdio>
#include <exception>

#include "bench/direct_decoder.h"
#include "tools/qel-decode/media_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qel-direct-decode FILE\n");
        return 2;
    }
    try {
        MediaFile file(argv[1]);
        const std::optional<int> video = file.FirstStreamOf(AVMEDIA_TYPE_VIDEO);
        if (!video) throw std::runtime_error("no video stream");
        DirectDecoder decoder(file.Stream(*video), DirectDecoder::Output::LibavFrames);
        AVPacket* packet = av_packet_alloc();
        if (packet == nullptr) throw std::bad_alloc();
        while (file.Read(packet)) {
            if (packet->stream_index == *video && packet->size > 0) decoder.Decode(*packet);
        }
        av_packet_free(&packet);
        std::printf("%lld pictures\n", static_cast<long long>(decoder.pictures()));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qel-direct-decode: %s\n", error.what());
        return 1;
    }
}
