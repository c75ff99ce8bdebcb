// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Decodes a demuxed stream through the plug-in with the host program's own
// loop (tools/qel-decode's PluginDecoder: feed; when refused, fetch until
// null and feed again; fetch until null after every accepted packet).
#pragma once

#include <cstdint>

#include "bench/demuxed_stream.h"
#include "qelwmsdk/host_records.h"
#include "tools/qel-decode/plugin_decoder.h"
#include "tools/qel-decode/stream_description.h"

class PluginStreamDecoder {
public:
    // Throws std::runtime_error when the decoder cannot be set up.
    PluginStreamDecoder(const DecoderInfo& descriptor, const DemuxedStream& stream);
    ~PluginStreamDecoder();
    PluginStreamDecoder(const PluginStreamDecoder&) = delete;
    PluginStreamDecoder& operator=(const PluginStreamDecoder&) = delete;

    // Flushes, as after a seek to the start, then decodes every packet.
    void DecodeAll();

    std::int64_t pictures() const { return m_counts.pictures; }
    std::int64_t samples() const { return m_counts.samples; }  // per channel

private:
    struct Counts : OutputSink {
        void OnPicture(const Picture&) override { ++pictures; }
        void OnAudio(const AudioBlock& block) override { samples += block.frames; }
        std::int64_t pictures = 0;
        std::int64_t samples = 0;
    };

    const DemuxedStream& m_stream;
    StreamDescription m_description;
    PluginDecoder m_decoder;
    AVPacket* m_packet;  // the packet handed to the host loop: a view of the stream's
    Counts m_counts;
};
