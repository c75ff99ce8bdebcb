// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What a file's first packets say about its streams, read through a second
// opening of the file before decoding starts: which streams carry packets
// (a file with several bit rates of one video lists them all and fills one),
// and the sequence headers of VC-1 and MPEG-4 part 2 streams whose container
// has no codec-private bytes for them (transport and raw streams carry them
// in band), which libavformat's extract_extradata filter takes out.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/qel-decode/media_file.h"

class StreamSurvey {
public:
    // How many packets are looked at, from the start of the file.
    static constexpr int kPacketLimit = 4096;

    // Throws std::runtime_error when the file cannot be opened again.
    explicit StreamSurvey(const std::string& path);

    // Whether stream `index` has a packet among the first kPacketLimit.
    bool HasPackets(int index) const;
    // The headers found in band for stream `index`, empty when none was (or
    // the stream is not one that carries them).
    const std::vector<std::uint8_t>& InBandHeaders(int index) const;

private:
    std::set<int> m_withPackets;
    std::map<int, std::vector<std::uint8_t>> m_headers;
};

// Whether the decoder of this stream needs sequence headers that the
// container did not give: VC-1 or MPEG-4 part 2 without codec-private bytes.
bool NeedsInBandHeaders(const AVCodecParameters& codec);
