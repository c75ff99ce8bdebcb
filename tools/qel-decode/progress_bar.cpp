// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/progress_bar.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/qel-decode/file_system.h"

namespace {

// Draws media progress on one terminal line by returning to its start and writing over it. Update
// limits its own rate against a monotonic clock, and m_drawn records whether a bar is on screen,
// which both that limit and Clear go by.
constexpr int kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

}  // namespace

ProgressBar::ProgressBar(double totalSeconds) : m_enabled(IsTerminal(stderr)), m_totalSeconds(totalSeconds) {}

ProgressBar::~ProgressBar() { Clear(); }

void ProgressBar::Update(double mediaSeconds) {
    if (!m_enabled) return;
    const auto now = std::chrono::steady_clock::now();
    // The first draw, and the first after Clear, is never held back, since m_drawn is false then.
    if (m_drawn && now - m_lastDrawn < kRedrawInterval) return;
    m_lastDrawn = now;
    m_drawn = true;
    if (m_totalSeconds <= 0) {
        std::fprintf(stderr, "\r%8.1f s\033[K", mediaSeconds);
    } else {
        // At 45 of 60 s the fraction is 0.75: 22 '#' (22.5 cut down), 8 dots and 75%. The clamp
        // keeps both repeat counts from going negative when the position lies outside the length.
        const double fraction = std::clamp(mediaSeconds / m_totalSeconds, 0.0, 1.0);
        const int filled = static_cast<int>(fraction * kBarWidth);
        std::fprintf(stderr, "\r%3d%% [%s%s] %.1f / %.1f s\033[K", static_cast<int>(fraction * 100),
                     std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(kBarWidth - filled), '.').c_str(), mediaSeconds, m_totalSeconds);
    }
    std::fflush(stderr);
}

void ProgressBar::Clear() {
    if (!m_drawn) return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    m_drawn = false;
}
