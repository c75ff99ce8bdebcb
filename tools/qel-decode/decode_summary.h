// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Counts what was decoded and prints the closing summary on standard error:
// one line per stream (pictures or samples, media time) and the speed.
#pragma once

#include <cstdint>
#include <string>

#include "tools/qel-decode/decoded_output.h"

class DecodeSummary : public OutputSink {
public:
    // `video` and `audio` describe the streams ("stream 1  wmv3  768x576"),
    // empty when not decoded.
    DecodeSummary(std::string video, std::string audio, double frameRate);
    void OnPicture(const Picture& picture) override;
    void OnAudio(const AudioBlock& block) override;
    void CountRefusedPacket(bool video);
    // Whether any picture or sample came out.
    bool DecodedAnything() const { return m_pictures > 0 || m_samples > 0; }
    // Whether the video (or audio) stream gave anything.
    bool Delivered(bool video) const { return video ? m_pictures > 0 : m_samples > 0; }
    void Print(double wallSeconds) const;

private:
    double VideoSeconds() const;
    double AudioSeconds() const;

    std::string m_video;
    std::string m_audio;
    double m_frameRate;
    std::int64_t m_pictures = 0;
    std::int64_t m_firstPictureTime = -1;
    std::int64_t m_lastPictureTime = -1;
    std::int64_t m_samples = 0;  // per channel
    int m_sampleRate = 0;
    std::int64_t m_refusedVideo = 0;
    std::int64_t m_refusedAudio = 0;
};
