// Turns decoded audio frames into 16-bit interleaved PCM at the negotiated
// rate and channel count with libswresample. The resampler is kept while the
// frames' format stays the same.
#pragma once

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

struct SwrContext;

namespace decoders {

class PcmConverter {
public:
    PcmConverter() = default;
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;
    ~PcmConverter();

    void Configure(std::int32_t sampleRate, std::int32_t channels);

    // Replaces pcm with the frame's samples; false (pcm empty) when the frame
    // cannot be converted.
    bool Convert(const AVFrame& frame, std::vector<std::uint8_t>& pcm);

    // Forgets samples the resampler holds back (after a flush).
    void Reset();

private:
    bool Prepare(const AVFrame& frame);

    std::int32_t m_sampleRate = 0;
    std::int32_t m_channels = 0;
    SwrContext* m_resampler = nullptr;
    // What the resampler was set up for.
    int m_inputFormat = -1;
    int m_inputRate = 0;
    AVChannelLayout m_inputLayout{};
};

}  // namespace decoders
