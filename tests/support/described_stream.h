// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The streams of a media file as the host program describes them to the
// plug-in (its demuxer, its codec mapping, its StreamInfo and ExtraInfo), with
// their packets in file order: what a test or a seed writer needs to drive the
// plug-in the way the host does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "qelwmsdk/host_records.h"

struct DescribedPacket {
    std::vector<std::uint8_t> bytes;
    std::int64_t timestamp = -1;  // 100-ns units, -1 when the container has none
    bool key = false;
};

struct DescribedStream {
    int index = -1;  // in the file
    StreamInfo info{};
    std::vector<std::uint8_t> extra;  // codec-private bytes
    std::vector<DescribedPacket> packets;

    // Points at `extra`: valid while this value lives and is not moved.
    ExtraInfo Extra() const;
};

// Every stream of the file that the plug-in has a decoder for, cover pictures
// left out, each with its packets until they pass maxPacketBytes. Throws
// std::runtime_error with a one-line reason when the file cannot be read.
std::vector<DescribedStream> DescribeFile(const std::filesystem::path& file, std::size_t maxPacketBytes = SIZE_MAX);
