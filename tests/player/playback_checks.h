// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What the player tests measure of a run: how far pictures were shown from
// the clock, and the stream choice given to both programs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/decode_runs.h"
#include "tests/player/player_runs.h"
#include "tests/support/ffmpeg_fixture.h"

namespace player {

// The typical time between pictures: the median step of the timestamps.
std::int64_t PictureDuration(const std::vector<e2e::FrameLine>& pictures);

struct SyncFigures {
    std::size_t pictures = 0;
    std::size_t within = 0;  // shown within one picture duration of the clock
    std::int64_t worst = 0;  // the largest |timestamp - clock| seen
    double Fraction() const { return pictures == 0 ? 1.0 : static_cast<double>(within) / static_cast<double>(pictures); }
    std::string Text() const;
};

// Over the shown pictures [first, last) of the log.
SyncFigures Sync(const PresentationLog& log, std::int64_t pictureDuration, std::size_t first = 0, std::size_t last = SIZE_MAX);

// WMV2 (320x240, a key picture each second) and WMA2, `seconds` long: a
// clip to seek in, its window 320 wide with the bar in the 20 pixels under
// the picture.
fixtures::Clip KeyEachSecond(int seconds);

// --video N / --no-video and --audio N / --no-audio.
std::vector<std::string> StreamArguments(e2e::StreamChoice streams);

}  // namespace player
