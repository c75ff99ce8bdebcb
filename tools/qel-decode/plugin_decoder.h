// One decoder of the plug-in, driven by the host's calling contract: feed a
// packet; when it is refused, fetch until nothing comes and offer the same
// packet again; fetch what each accepted packet produced.
#pragma once

#include <functional>
#include <string>

#include "src/plugin/host_records.h"
#include "tools/qel-decode/decoded_output.h"
#include "tools/qel-decode/stream_description.h"

extern "C" {
#include <libavcodec/packet.h>
}

class PluginDecoder {
public:
    struct Handlers {
        std::function<void(const Picture&)> onPicture;
        std::function<void(const AudioBlock&)> onAudio;
    };

    // Throws std::runtime_error when pfnCreate gives no decoder.
    PluginDecoder(const DecoderInfo& descriptor, const StreamDescription& description, Handlers handlers);
    ~PluginDecoder();
    PluginDecoder(const PluginDecoder&) = delete;
    PluginDecoder& operator=(const PluginDecoder&) = delete;

    // Hands `packet` to the decoder and passes on every output it yields. The
    // decoder reads accepted bytes in place, so an accepted packet's data is
    // moved into this object and kept until the next one is accepted.
    // Returns false when the decoder refused the packet and had nothing to
    // give back: the packet is dropped rather than offered forever.
    bool Decode(AVPacket* packet, std::int64_t timestamp);
    // Takes every output the decoder still holds.
    void Drain();
    // Drops everything pending, as after a seek.
    void Flush();

private:
    // Fetches until null; returns how many outputs came.
    int FetchAll();
    void Deliver(const OutputInfo& output);

    const DecoderInfo& m_descriptor;
    DecoderHandle m_handle;
    Handlers m_handlers;
    AVPacket* m_accepted;  // the last payload the decoder took
};
