// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// One libavcodec decoder, opened from an input format with one thread and
// timestamps in 100-ns units. libavcodec reads a little past a packet's end,
// so each packet's bytes are copied into padded storage the decoder keeps and
// reuses once libavcodec has let go of it (no allocation of storage per
// packet): the caller's memory is not needed once Send returns.
//
// A host gives one time per packet: the presentation time where the
// container has one, else the decoding time. For codecs that may reorder
// pictures, ASF and AVI give decoding times only (libavformat leaves I- and
// P-pictures without a presentation time), so the time goes to libavcodec as
// the decoding time alone and a frame's best_effort_timestamp moves it into
// display order, as in a decode that has the container's own times
// (presentation times out of decode order, as MP4 or Matroska give, would
// come out misplaced). For codecs that never reorder, audio included, the
// time is a presentation time and goes as both.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "platform/decoders/input_format.h"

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
    // The codec may hold pictures back to put them in display order.
    bool Reorders() const { return !m_timesArePresentation; }

    // Decodes one packet of at least one byte; time is AV_NOPTS_VALUE when the
    // packet has none, duration (in 100-ns units) goes to the frames it makes. False when the packet was refused or not decodable.
    bool Send(const std::uint8_t* data, std::size_t size, std::int64_t time, std::int64_t duration, bool keyFrame);

    // The next decoded frame, or false when the decoder needs input first.
    // Frames that fail to decode are skipped.
    bool Receive(AVFrame* frame);

    // Ends the stream: Receive gives every frame still held (reordered
    // pictures, an audio decoder's last block), and once it has given the
    // last one the decoder takes packets again as after Flush.
    void Drain();
    bool Draining() const { return m_draining; }

    // Drops every packet and frame held inside the decoder.
    void Flush();

private:
    // Makes m_input hold size bytes and the padding, with no reference but ours.
    bool ReserveInput(std::size_t size);

    AVCodecContext* m_context = nullptr;
    AVPacket* m_packet = nullptr;
    AVBufferRef* m_input = nullptr;       // the padded copy of the packet being sent
    bool m_timesArePresentation = false;  // the codec never reorders
    bool m_draining = false;
};

}  // namespace decoders
