// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/decoders/pcm_converter.h"

#include <climits>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace decoders {
namespace {

// Turns decoded audio frames into 16-bit interleaved PCM through a libswresample context that is
// kept between frames. Configure sets the output rate and channel count, Prepare builds or reuses
// the context and returns an upper bound in bytes, and Convert writes the frame into a buffer of
// at least that size. m_preparedSamples links the last two: each Convert uses it up, so the next
// needs a new Prepare.
constexpr int kBytesPerSample = 2;

// Decoders that leave the order unspecified get the usual layout for the count.
AVChannelLayout LayoutOf(const AVFrame& frame) {
    // Must start zeroed, because av_channel_layout_copy first releases what its destination holds.
    // The caller uninitialises the result.
    AVChannelLayout layout{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_copy(&layout, &frame.ch_layout) < 0)
        av_channel_layout_default(&layout, frame.ch_layout.nb_channels);
    return layout;
}

}  // namespace

PcmConverter::~PcmConverter() { Reset(); }

void PcmConverter::Configure(std::int32_t sampleRate, std::int32_t channels) {
    Reset();
    m_sampleRate = sampleRate;
    m_channels = channels;
}

void PcmConverter::Reset() {
    // swr_free also nulls the pointer, which makes SetUpFor build a new context. The output rate
    // and channels are left alone, since SetUpFor resets before it reads them.
    swr_free(&m_resampler);
    av_channel_layout_uninit(&m_inputLayout);
    m_inputFormat = -1;
    m_inputRate = 0;
    m_preparedSamples = 0;
}

bool PcmConverter::SetUpFor(const AVFrame& frame) {
    if (m_resampler != nullptr && frame.format == m_inputFormat && frame.sample_rate == m_inputRate &&
        av_channel_layout_compare(&frame.ch_layout, &m_inputLayout) == 0)
        return true;
    Reset();
    AVChannelLayout layout = LayoutOf(frame);
    AVChannelLayout outputLayout{};
    av_channel_layout_default(&outputLayout, m_channels);
    const int made = swr_alloc_set_opts2(&m_resampler, &outputLayout, AV_SAMPLE_FMT_S16, m_sampleRate, &layout,
                                         static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&outputLayout);
    av_channel_layout_uninit(&layout);
    // The frame's own layout is stored, not the filled-in default: an unspecified order never
    // compares equal to a specified one, so storing the default would rebuild the context for
    // every such frame.
    if (made < 0 || swr_init(m_resampler) < 0 || av_channel_layout_copy(&m_inputLayout, &frame.ch_layout) < 0) {
        Reset();
        return false;
    }
    m_inputFormat = frame.format;
    m_inputRate = frame.sample_rate;
    return true;
}

std::size_t PcmConverter::Prepare(const AVFrame& frame) {
    m_preparedSamples = 0;
    if (frame.nb_samples <= 0 || frame.sample_rate <= 0 || !SetUpFor(frame)) return 0;
    const int capacity = swr_get_out_samples(m_resampler, frame.nb_samples);
    // Keeps the byte count within an int: with two channels the limit is 536870911 samples.
    if (capacity <= 0 || capacity > INT_MAX / (kBytesPerSample * m_channels)) return 0;
    m_preparedSamples = capacity;
    return static_cast<std::size_t>(capacity) * kBytesPerSample * m_channels;
}

std::size_t PcmConverter::Convert(const AVFrame& frame, std::uint8_t* destination) {
    if (m_preparedSamples == 0) return 0;
    // Interleaved output has a single plane, so the address of destination serves as the plane
    // array.
    const int samples = swr_convert(m_resampler, &destination, m_preparedSamples,
                                    const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    m_preparedSamples = 0;
    return samples > 0 ? static_cast<std::size_t>(samples) * kBytesPerSample * m_channels : 0;
}

}  // namespace decoders
