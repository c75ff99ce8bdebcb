// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Turns decoded audio frames into 16-bit interleaved PCM at the negotiated
// rate and channel count with libswresample. The resampler is kept while the
// frames' format stays the same.
#pragma once

#include <cstddef>
#include <cstdint>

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

    // Sets up the conversion of the frame: the most bytes it can make, 0 when
    // the frame cannot be converted.
    std::size_t Prepare(const AVFrame& frame);

    // Converts the frame last prepared, once, into destination, which has room
    // for what Prepare gave: the bytes made, 0 when none.
    std::size_t Convert(const AVFrame& frame, std::uint8_t* destination);

    // Forgets samples the resampler holds back (after a flush).
    void Reset();

private:
    bool SetUpFor(const AVFrame& frame);

    std::int32_t m_sampleRate = 0;
    std::int32_t m_channels = 0;
    SwrContext* m_resampler = nullptr;
    // What the resampler was set up for: the frames' format, rate and layout
    // as the decoder gives them.
    int m_inputFormat = -1;
    int m_inputRate = 0;
    AVChannelLayout m_inputLayout{};
    int m_preparedSamples = 0;  // room Prepare gave, in sample frames
};

}  // namespace decoders
