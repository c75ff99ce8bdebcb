// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The media time pictures are shown against, in 100-ns units. It is set
// from the audio as it is played (the audio clock is the master) and runs on
// the system clock between settings, so it goes on when there is no audio,
// when the audio stream ends and while the device waits for samples. Safe to
// use from any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

class PlaybackClock {
public:
    using WallTime = std::chrono::steady_clock::time_point;

    // The media time at `at`.
    std::int64_t Now(WallTime at = std::chrono::steady_clock::now()) const;
    // The media time was `media` at `at`. Ignored while paused, unless
    // `whilePaused`: then the time it stands still at.
    void Set(std::int64_t media, WallTime at, bool whilePaused = false);
    // Stops the clock where it is, or lets it run on from there.
    void SetPaused(bool paused);
    bool Paused() const;

private:
    mutable std::mutex m_mutex;
    std::int64_t m_media = 0;
    WallTime m_at{};
    bool m_paused = true;
};

// 100-ns units between two wall times.
std::int64_t WallUnits(std::chrono::steady_clock::duration duration);
