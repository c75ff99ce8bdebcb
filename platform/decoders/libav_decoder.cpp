// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/decoders/libav_decoder.h"

#include <algorithm>
#include <climits>
#include <cstring>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
}

#include "platform/com/time_units.h"

namespace decoders {
namespace {

// Each failed receive consumes a packet inside libavcodec; the bound only
// guards against a decoder that keeps failing without doing so.
constexpr int kMaxFailuresPerReceive = 16;

// A bitstream may code pictures of another size than the stream declares
// (they are scaled to the negotiated one), but not of any size: a few bytes
// of header could claim 2^28 pixels, a gigabyte a picture. libavcodec counts
// its pictures with their padding, up to 128 pixels each way for small ones,
// so the bound is 16 times the declared picture with that padding.
constexpr std::int64_t kMaxCodedPerDeclared = 16;
constexpr std::int64_t kPicturePadding = 128;

bool CopyCodecPrivate(const InputFormat& format, AVCodecContext& context) {
    if (format.codecPrivate.empty()) return true;
    const std::size_t size = format.codecPrivate.size();
    context.extradata = static_cast<std::uint8_t*>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
    if (context.extradata == nullptr) return false;
    std::memcpy(context.extradata, format.codecPrivate.data(), size);
    context.extradata_size = static_cast<int>(size);
    return true;
}

void DescribeStream(const InputFormat& format, AVCodecContext& context) {
    context.codec_tag = format.codeOrTag;
    context.bit_rate = format.bitRate;
    context.thread_count = 1;  // frame threads would hold pictures back with no end of stream to drain them
    context.pkt_timebase = {1, kTimeUnitsPerSecond};
    if (format.kind == MediaKind::Video) {
        context.width = format.width;
        context.height = format.height;
        context.max_pixels =
            kMaxCodedPerDeclared * (format.width + kPicturePadding) * (format.height + kPicturePadding);
        context.bits_per_coded_sample = format.bitCount;
    } else {
        context.sample_rate = format.sampleRate;
        av_channel_layout_default(&context.ch_layout, format.channels);
        context.block_align = format.blockAlign;
        context.bits_per_coded_sample = format.bitsPerSample;
    }
}

}  // namespace

LibavDecoder::~LibavDecoder() { Close(); }

bool LibavDecoder::Open(AVCodecID codec, const InputFormat& format) {
    Close();
    const AVCodec* decoder = avcodec_find_decoder(codec);
    if (decoder == nullptr) return false;
    m_context = avcodec_alloc_context3(decoder);
    m_packet = av_packet_alloc();
    if (m_context == nullptr || m_packet == nullptr || !CopyCodecPrivate(format, *m_context)) {
        Close();
        return false;
    }
    DescribeStream(format, *m_context);
    if (avcodec_open2(m_context, decoder, nullptr) < 0) {
        Close();
        return false;
    }
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(codec);
    m_timesArePresentation = descriptor == nullptr || (descriptor->props & AV_CODEC_PROP_REORDER) == 0;
    return true;
}

void LibavDecoder::Close() {
    avcodec_free_context(&m_context);
    av_packet_free(&m_packet);
    av_buffer_unref(&m_input);
    m_draining = false;
}

bool LibavDecoder::Send(const std::uint8_t* data, std::size_t size, std::int64_t time, std::int64_t duration,
                        bool keyFrame) {
    // An empty packet would start draining, after which every packet fails.
    if (m_context == nullptr || m_draining || data == nullptr || size == 0 ||
        size > INT_MAX - AV_INPUT_BUFFER_PADDING_SIZE)
        return false;
    if (!ReserveInput(size)) return false;
    std::memcpy(m_input->data, data, size);
    std::memset(m_input->data + size, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    av_packet_unref(m_packet);
    m_packet->buf = m_input;  // lent: libavcodec takes a reference of its own
    m_packet->data = m_input->data;
    m_packet->size = static_cast<int>(size);
    m_packet->dts = time;
    m_packet->pts = m_timesArePresentation ? time : AV_NOPTS_VALUE;
    m_packet->duration = duration;
    m_packet->flags = keyFrame ? AV_PKT_FLAG_KEY : 0;
    const int result = avcodec_send_packet(m_context, m_packet);
    m_packet->buf = nullptr;
    m_packet->data = nullptr;
    m_packet->size = 0;
    return result >= 0;
}

bool LibavDecoder::ReserveInput(std::size_t size) {
    const std::size_t padded = size + AV_INPUT_BUFFER_PADDING_SIZE;
    // Writable: libavcodec holds no reference to it any more.
    if (m_input != nullptr && av_buffer_is_writable(m_input) != 0 && static_cast<std::size_t>(m_input->size) >= padded)
        return true;
    av_buffer_unref(&m_input);
    // Some room beyond this packet, so that slightly larger ones fit too.
    m_input = av_buffer_alloc(std::min<std::size_t>(INT_MAX, padded + padded / 2));
    return m_input != nullptr;
}

bool LibavDecoder::Receive(AVFrame* frame) {
    if (m_context == nullptr) return false;
    for (int failures = 0; failures < kMaxFailuresPerReceive; ++failures) {
        const int result = avcodec_receive_frame(m_context, frame);
        if (result >= 0) return true;
        if (result == AVERROR_EOF) Flush();
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return false;
    }
    return false;
}

void LibavDecoder::Drain() {
    if (m_context == nullptr || m_draining) return;
    // Only a decoder that refuses to drain fails here; it holds nothing then.
    m_draining = avcodec_send_packet(m_context, nullptr) >= 0;
}

void LibavDecoder::Flush() {
    if (m_context != nullptr) avcodec_flush_buffers(m_context);
    m_draining = false;
}

}  // namespace decoders
