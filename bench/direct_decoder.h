// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The peer of the plug-in's decoding: libavcodec's send/receive loop on the
// same build and with the same single thread as the decoder objects, as a
// program would write it that decodes without the plug-in. With the plug-in's
// output it also does what the decoder object does on top of decoding: it
// copies each picture into YV12 planes without padding, or turns each audio
// frame into interleaved 16-bit PCM, so that the cost of the output the
// plug-in hands over can be told apart from the plug-in's own.
#pragma once

#include <cstdint>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

struct SwrContext;

class DirectDecoder {
public:
    enum class Output { LibavFrames, PluginOutput };

    // Throws std::runtime_error when libavcodec cannot open the stream.
    DirectDecoder(const AVStream& stream, Output output);
    ~DirectDecoder();
    DirectDecoder(const DirectDecoder&) = delete;
    DirectDecoder& operator=(const DirectDecoder&) = delete;

    // Sends one packet and takes every frame it yields.
    void Decode(const AVPacket& packet);
    void Flush();

    std::int64_t pictures() const { return m_pictures; }
    std::int64_t samples() const { return m_samples; }  // per channel

private:
    void CopyPicture();
    void ConvertSamples();

    AVCodecContext* m_context;
    AVFrame* m_frame;
    Output m_output;
    std::vector<std::uint8_t> m_planes;  // YV12, as the plug-in's record holds it
    SwrContext* m_resampler = nullptr;
    std::vector<std::uint8_t> m_pcm;
    std::int64_t m_pictures = 0;
    std::int64_t m_samples = 0;
};
