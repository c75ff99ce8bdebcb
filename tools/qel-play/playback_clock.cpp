// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/playback_clock.h"

// Keeps a media time and the wall time it was true at, and works out the present time from the
// two; WallUnits truncates to whole 100-ns units.
std::int64_t WallUnits(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(duration).count();
}

std::int64_t PlaybackClock::Now(WallTime at) const {
    std::lock_guard lock(m_mutex);
    return m_paused ? m_media : m_media + WallUnits(at - m_at);
}

void PlaybackClock::Set(std::int64_t media, WallTime at, bool whilePaused) {
    std::lock_guard lock(m_mutex);
    if (m_paused && !whilePaused) return;
    m_media = media;
    m_at = at;
}

void PlaybackClock::SetPaused(bool paused) {
    std::lock_guard lock(m_mutex);
    // Without this, a second resume would move m_at and lose the time run since the first.
    if (paused == m_paused) return;
    const WallTime now = std::chrono::steady_clock::now();
    // Pausing banks the elapsed time; resuming only moves m_at, so the pause itself is not
    // counted.
    if (paused) m_media += WallUnits(now - m_at);
    m_at = now;
    m_paused = paused;
}

bool PlaybackClock::Paused() const {
    std::lock_guard lock(m_mutex);
    return m_paused;
}
