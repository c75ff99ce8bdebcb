// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What passes between the player's threads. Each item carries the serial of
// the playback it belongs to: a seek starts a new one, and items of an
// earlier one are dropped wherever they are met.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/qel-decode/libav_handles.h"

// From the demuxer to a decoder thread: a packet, or a mark that the
// decoder is to be flushed (a new serial starts) or that the file has ended.
struct PacketItem {
    enum class Kind { Packet, Flush, End };
    Kind kind = Kind::Packet;
    int serial = 0;
    libav::PacketHandle packet;
    std::int64_t timestamp = -1;  // 100-ns units, -1 when absent
};

// A decoded picture: the plug-in's planes copied as I420 without padding
// (its planes are valid only during the fetch), or the mark that the stream
// has ended.
struct VideoFrame {
    int serial = 0;
    bool end = false;
    std::int64_t timestamp = -1;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> i420;
};

// A decoded block of interleaved s16 samples, or the end mark.
struct AudioChunk {
    int serial = 0;
    bool end = false;
    std::int64_t timestamp = -1;
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};
