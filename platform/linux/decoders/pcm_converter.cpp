/*
 * Convert does the whole job in one call: it has Prepare keep or rebuild the resampler, sizes the
 * vector for the largest possible output, converts, and trims the vector to what was made.
 * Configure must come first, as it sets the output rate and channel count. The input format, rate
 * and layout of the last set-up decide whether the resampler can be reused.
 */
#include "platform/linux/decoders/pcm_converter.h"

#include <climits>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace decoders {
namespace {

constexpr int kBytesPerSample = 2;

// Decoders that leave the order unspecified get the usual layout for the count.
AVChannelLayout LayoutOf(const AVFrame& frame) {
    AVChannelLayout layout{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_copy(&layout, &frame.ch_layout) < 0)
        av_channel_layout_default(&layout, frame.ch_layout.nb_channels);
    // The copy may own a channel map, so whoever receives it must uninit it or pass it on.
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
    swr_free(&m_resampler);
    av_channel_layout_uninit(&m_inputLayout);
    m_inputFormat = -1;
    m_inputRate = 0;
}

bool PcmConverter::Prepare(const AVFrame& frame) {
    AVChannelLayout layout = LayoutOf(frame);
    // Compares the layout after LayoutOf has filled in a default, the same form that is stored
    // below, so frames with an unspecified order still match the kept resampler.
    if (m_resampler != nullptr && frame.format == m_inputFormat && frame.sample_rate == m_inputRate &&
        av_channel_layout_compare(&layout, &m_inputLayout) == 0) {
        av_channel_layout_uninit(&layout);
        return true;
    }
    Reset();
    AVChannelLayout outputLayout{};
    av_channel_layout_default(&outputLayout, m_channels);
    const int made = swr_alloc_set_opts2(&m_resampler, &outputLayout, AV_SAMPLE_FMT_S16, m_sampleRate, &layout,
                                         static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&outputLayout);
    if (made < 0 || swr_init(m_resampler) < 0) {
        av_channel_layout_uninit(&layout);
        Reset();
        return false;
    }
    // Plain assignment moves ownership of a possible channel map into the member, so layout is not
    // uninitialised on this path. Reset has already emptied the member.
    m_inputLayout = layout;
    m_inputFormat = frame.format;
    m_inputRate = frame.sample_rate;
    return true;
}

bool PcmConverter::Convert(const AVFrame& frame, std::vector<std::uint8_t>& pcm) {
    pcm.clear();
    if (frame.nb_samples <= 0 || frame.sample_rate <= 0 || !Prepare(frame)) return false;
    // An upper bound that includes samples the resampler still holds from earlier frames.
    const int capacity = swr_get_out_samples(m_resampler, frame.nb_samples);
    if (capacity <= 0 || capacity > INT_MAX / (kBytesPerSample * m_channels)) return false;
    pcm.resize(static_cast<std::size_t>(capacity) * kBytesPerSample * m_channels);
    std::uint8_t* output = pcm.data();
    const int samples = swr_convert(m_resampler, &output, capacity,
                                    const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    if (samples <= 0) {
        pcm.clear();
        return false;
    }
    // Trims the unused room: if 1000 stereo sample frames were allowed for and 940 made, 4000
    // bytes shrink to 3760.
    pcm.resize(static_cast<std::size_t>(samples) * kBytesPerSample * m_channels);
    return true;
}

}  // namespace decoders
