// One libavcodec decoder, opened from an input format with one thread and
// timestamps in 100-ns units. Packets are handed over without a reference,
// so libavcodec copies their bytes into padded storage of its own: the
// caller's memory is not needed once Send returns.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "platform/linux/decoders/input_format.h"

namespace decoders {

class LibavDecoder {
public:
    LibavDecoder() = default;
    LibavDecoder(const LibavDecoder&) = delete;
    LibavDecoder& operator=(const LibavDecoder&) = delete;
    ~LibavDecoder();

    // Closes any open decoder first. False when libavcodec refuses the format.
    bool Open(AVCodecID codec, const InputFormat& format);
    void Close();
    bool IsOpen() const { return m_context != nullptr; }

    // Decodes one packet of at least one byte; pts is AV_NOPTS_VALUE when the
    // packet has no time. False when the packet was refused or not decodable.
    bool Send(const std::uint8_t* data, std::size_t size, std::int64_t pts, bool keyFrame);

    // The next decoded frame, or false when the decoder needs input first.
    // Frames that fail to decode are skipped.
    bool Receive(AVFrame* frame);

    // Drops every packet and frame held inside the decoder.
    void Flush();

private:
    AVCodecContext* m_context = nullptr;
    AVPacket* m_packet = nullptr;
};

}  // namespace decoders
