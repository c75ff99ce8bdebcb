// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/decode_summary.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "platform/com/time_units.h"
#include "tools/qel-decode/console_text.h"

// Tallies decoded output as it arrives and turns the totals into the closing report. OnPicture and
// OnAudio add up counts and times, CountRefusedPacket counts drops, and Print derives the
// durations from those totals, so it belongs after the last output. An empty description
// suppresses that stream's line.
DecodeSummary::DecodeSummary(std::string video, std::string audio, double frameRate)
    : m_video(std::move(video)), m_audio(std::move(audio)), m_frameRate(frameRate) {}

void DecodeSummary::OnPicture(const Picture& picture) {
    ++m_pictures;
    // A picture without a time still counts, but leaves the covered span alone.
    if (picture.timestamp < 0) return;
    // Keeping the minimum as well as the maximum makes the span right even when times arrive out
    // of order.
    if (m_firstPictureTime < 0 || picture.timestamp < m_firstPictureTime) m_firstPictureTime = picture.timestamp;
    m_lastPictureTime = std::max(m_lastPictureTime, picture.timestamp);
}

void DecodeSummary::OnAudio(const AudioBlock& block) {
    m_samples += block.frames;
    m_sampleRate = block.sampleRate;
}

void DecodeSummary::CountRefusedPacket(bool video) { ++(video ? m_refusedVideo : m_refusedAudio); }

// From the pictures' times when they have them: the span they cover plus one
// frame period; else the count at the stream's rate.
double DecodeSummary::VideoSeconds() const {
    if (m_pictures == 0) return 0;
    if (m_firstPictureTime < 0) return static_cast<double>(m_pictures) / m_frameRate;
    // Times mark where pictures start, so the last one's own period is added: 25 pictures at 25
    // per second span 0.96 s, plus 0.04 s makes 1 s.
    return static_cast<double>(m_lastPictureTime - m_firstPictureTime) / static_cast<double>(kTimeUnitsPerSecond) + 1.0 / m_frameRate;
}

double DecodeSummary::AudioSeconds() const {
    // The rate stays 0 until a block arrives, which would otherwise be a division by zero.
    return m_sampleRate > 0 ? static_cast<double>(m_samples) / m_sampleRate : 0.0;
}

void DecodeSummary::Print(double wallSeconds) const {
    if (!m_video.empty())
        PrintText(stderr, "video  %-30s %8" PRId64 " pictures %9.3f s\n", m_video.c_str(), m_pictures, VideoSeconds());
    if (!m_audio.empty())
        PrintText(stderr, "audio  %-30s %8" PRId64 " samples  %9.3f s\n", m_audio.c_str(), m_samples, AudioSeconds());
    if (m_refusedVideo > 0) PrintText(stderr, "video  %" PRId64 " packets refused by the decoder and dropped\n", m_refusedVideo);
    if (m_refusedAudio > 0) PrintText(stderr, "audio  %" PRId64 " packets refused by the decoder and dropped\n", m_refusedAudio);
    // The streams play side by side, so the longer one counts, not the sum: 10 s of video and 9 s
    // of audio decoded in 2 s print 5.0x.
    const double media = std::max(VideoSeconds(), AudioSeconds());
    if (wallSeconds > 0)
        PrintText(stderr, "%.3f s of media decoded in %.3f s (%.1fx real time)\n", media, wallSeconds, media / wallSeconds);
    else
        PrintText(stderr, "%.3f s of media decoded\n", media);
}
