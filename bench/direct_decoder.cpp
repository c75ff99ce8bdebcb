// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/direct_decoder.h"

#include <cstring>
#include <stdexcept>

extern "C" {
#include <libswresample/swresample.h>
}

namespace {

// Runs packets through one libavcodec context, counting the frames that come out. With
// PluginOutput each frame is also copied or converted into a buffer that the next frame
// overwrites, so only the work matters, not the result. The counts run on across Flush, so a
// caller measuring one pass takes differences.
void CopyRows(const std::uint8_t* source, int sourceStride, std::uint8_t* destination, int rowBytes, int rows) {
    for (int row = 0; row < rows; ++row)
        std::memcpy(destination + static_cast<std::ptrdiff_t>(row) * rowBytes,
                    source + static_cast<std::ptrdiff_t>(row) * sourceStride, static_cast<std::size_t>(rowBytes));
}

}  // namespace

DirectDecoder::DirectDecoder(const AVStream& stream, Output output)
    : m_context(nullptr), m_frame(av_frame_alloc()), m_output(output) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (codec != nullptr) m_context = avcodec_alloc_context3(codec);
    const bool ready = m_context != nullptr && m_frame != nullptr &&
                       avcodec_parameters_to_context(m_context, stream.codecpar) >= 0;
    if (ready) {
        // These have to be set before avcodec_open2.
        m_context->thread_count = 1;
        m_context->pkt_timebase = stream.time_base;
    }
    // A constructor that throws gets no destructor call, so both objects are freed here; the free
    // functions accept null.
    if (!ready || avcodec_open2(m_context, codec, nullptr) < 0) {
        avcodec_free_context(&m_context);
        av_frame_free(&m_frame);
        throw std::runtime_error("libavcodec cannot decode this stream");
    }
}

DirectDecoder::~DirectDecoder() {
    swr_free(&m_resampler);
    avcodec_free_context(&m_context);
    av_frame_free(&m_frame);
}

void DirectDecoder::Decode(const AVPacket& packet) {
    // A packet the decoder rejects is skipped and adds nothing to the counts.
    if (avcodec_send_packet(m_context, &packet) < 0) return;
    // One packet may yield no frame or several. A negative result ends the loop, whether more
    // input is needed or decoding failed.
    while (avcodec_receive_frame(m_context, m_frame) >= 0) {
        if (m_context->codec_type == AVMEDIA_TYPE_VIDEO) {
            ++m_pictures;
            if (m_output == Output::PluginOutput) CopyPicture();
        } else {
            m_samples += m_frame->nb_samples;
            if (m_output == Output::PluginOutput) ConvertSamples();
        }
        av_frame_unref(m_frame);
    }
}

// Discards frames the decoder still holds, without counting them.
void DirectDecoder::Flush() { avcodec_flush_buffers(m_context); }

void DirectDecoder::CopyPicture() {
    const int width = m_frame->width, height = m_frame->height;
    // Odd sizes round up: 5x3 luma has 3x2 chroma, so the buffer takes 15 + 2 * 6 = 27 bytes.
    const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    const std::size_t lumaSize = static_cast<std::size_t>(width) * height;
    const std::size_t chromaSize = static_cast<std::size_t>(chromaWidth) * chromaHeight;
    if (m_planes.size() != lumaSize + 2 * chromaSize) m_planes.resize(lumaSize + 2 * chromaSize);
    CopyRows(m_frame->data[0], m_frame->linesize[0], m_planes.data(), width, height);
    // YV12 puts V (data[2]) before U (data[1]).
    CopyRows(m_frame->data[2], m_frame->linesize[2], m_planes.data() + lumaSize, chromaWidth, chromaHeight);
    CopyRows(m_frame->data[1], m_frame->linesize[1], m_planes.data() + lumaSize + chromaSize, chromaWidth,
             chromaHeight);
}

void DirectDecoder::ConvertSamples() {
    const int channels = m_frame->ch_layout.nb_channels;
    // Set up from the first frame and then kept, so later frames must share its layout, format and
    // rate. Input and output rates are equal, so nb_samples is room enough for the output.
    if (m_resampler == nullptr) {
        if (swr_alloc_set_opts2(&m_resampler, &m_frame->ch_layout, AV_SAMPLE_FMT_S16, m_frame->sample_rate,
                                &m_frame->ch_layout, static_cast<AVSampleFormat>(m_frame->format),
                                m_frame->sample_rate, 0, nullptr) < 0 ||
            swr_init(m_resampler) < 0)
            throw std::runtime_error("libswresample cannot convert this stream's samples");
    }
    // Two bytes per sample: 1024 stereo samples take 4096 bytes.
    const std::size_t bytes = static_cast<std::size_t>(m_frame->nb_samples) * channels * 2;
    if (m_pcm.size() < bytes) m_pcm.resize(bytes);
    std::uint8_t* output = m_pcm.data();
    // extended_data also reaches channels beyond the eight pointers that data holds.
    swr_convert(m_resampler, &output, m_frame->nb_samples, const_cast<const std::uint8_t**>(m_frame->extended_data),
                m_frame->nb_samples);
}
