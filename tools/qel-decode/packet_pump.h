// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Reads the file's packets in order and hands each to the decoder of its
// stream, the outputs getting whatever comes out; the others are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/qel-decode/decode_outputs.h"
#include "tools/qel-decode/media_file.h"
#include "tools/qel-decode/opened_streams.h"

class PacketPump {
public:
    PacketPump(MediaFile& file, OpenedStreams& streams);

    // Moves the file to the key picture at or before `seconds` and flushes the
    // decoders; video is then fed from its first key picture on. Throws
    // std::runtime_error when the container cannot seek.
    void Seek(double seconds);
    // Decodes to the end of the file (or the first read error) and fetches
    // what each decoder has ready then. Returns the seconds it took.
    double Run(DecodeOutputs& outputs);
    // After the run, a line for each stream that gave nothing: whether the
    // file held packets of it.
    std::vector<std::string> SilentStreams(const DecodeSummary& summary) const;

private:
    struct Route {
        OpenedStream* stream = nullptr;
        AVRational timeBase{};
        bool video = false;
        bool waitingForKey = false;  // after a seek, until the first key picture
        bool refusalReported = false;
        std::int64_t packets = 0;
    };

    Route* RouteOf(int streamIndex);

    MediaFile& m_file;
    std::vector<Route> m_routes;
};
