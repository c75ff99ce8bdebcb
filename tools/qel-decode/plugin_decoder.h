// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// One decoder of the plug-in, driven by the host loop (host_loop.h).
#pragma once

#include <cstdint>

#include "qelwmsdk/host_records.h"
#include "tools/qel-decode/decoded_output.h"
#include "tools/qel-decode/stream_description.h"

extern "C" {
#include <libavcodec/packet.h>
}

class PluginDecoder {
public:
    // Throws std::runtime_error when pfnCreate gives no decoder.
    PluginDecoder(const DecoderInfo& descriptor, const StreamDescription& description);
    ~PluginDecoder();
    PluginDecoder(const PluginDecoder&) = delete;
    PluginDecoder& operator=(const PluginDecoder&) = delete;

    // Hands `packet` to the decoder and passes every output it yields to
    // `outputs`. The decoder reads accepted bytes in place, so an accepted
    // packet's data is moved into this object and kept until the next one is
    // accepted.
    // Returns false when the decoder refused the packet and had nothing to
    // give back: the packet is dropped rather than offered forever.
    bool Decode(AVPacket* packet, std::int64_t timestamp, OutputSink& outputs);
    // Fetches until null, passing on what the decoder has ready now; returns
    // how many outputs came. The plug-in has no end-of-stream call: what the
    // decoder holds back (a picture kept for reordering) stays there.
    int FetchReady(OutputSink& outputs);
    // Drops everything pending, as after a seek.
    void Flush();

private:
    const DecoderInfo& m_descriptor;
    DecoderHandle m_handle;
    AVPacket* m_accepted;  // the last payload the decoder took
};
