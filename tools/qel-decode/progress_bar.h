// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A one-line progress bar on standard error, drawn only when standard error
// is a terminal and redrawn at most ten times a second.
#pragma once

#include <chrono>

class ProgressBar {
public:
    // totalSeconds is the media length, 0 when unknown (then only the
    // position is shown).
    explicit ProgressBar(double totalSeconds);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Update(double mediaSeconds);
    // Erases the bar, so that what follows starts on a clean line.
    void Clear();

private:
    bool m_enabled;
    bool m_drawn = false;
    double m_totalSeconds;
    std::chrono::steady_clock::time_point m_lastDrawn;
};
