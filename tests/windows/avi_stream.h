// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The first stream of an AVI file written by the ffmpeg CLI: its format as a
// host's StreamInfo and ExtraInfo would carry it, and its packets with their
// presentation times. Enough of a demuxer to drive a decoder of the DLL on a
// system without FFmpeg.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qelwmsdk/host_records.h"

struct AviPacket {
    std::vector<std::uint8_t> bytes;
    std::int64_t timestamp;  // 100-ns units
};

struct AviStream {
    StreamInfo stream;  // kind and format fields; the host picks the catalogue code
    std::vector<std::uint8_t> codecPrivate;
    std::vector<AviPacket> packets;
};

// Null when the file cannot be read or holds no stream.
std::optional<AviStream> ReadAviStream(const std::string& path);
