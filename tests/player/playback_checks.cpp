// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/player/playback_checks.h"

#include <algorithm>
#include <cstdlib>

namespace player {

std::int64_t PictureDuration(const std::vector<e2e::FrameLine>& pictures) {
    std::vector<std::int64_t> steps;
    for (std::size_t index = 1; index < pictures.size(); ++index) steps.push_back(pictures[index].time - pictures[index - 1].time);
    // Fewer than two pictures have no step between them; with 0, Sync counts only pictures exactly
    // on the clock as within.
    if (steps.empty()) return 0;
    // Steps of 40, 40 and 120 pick index 3 / 2 = 1, so 40: one long gap does not move the result.
    // An even count takes the upper of the two middle steps.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2), steps.end());
    return steps[steps.size() / 2];
}

SyncFigures Sync(const PresentationLog& log, std::int64_t pictureDuration, std::size_t first, std::size_t last) {
    SyncFigures figures;
    for (std::size_t index = first; index < std::min(last, log.pictures.size()); ++index) {
        const PresentedPicture& picture = log.pictures[index];
        // A dropped picture still uses up an index of the range but enters none of the figures.
        if (!picture.shown) continue;
        const std::int64_t offset = std::llabs(picture.timestamp - picture.clock);
        ++figures.pictures;
        if (offset <= pictureDuration) ++figures.within;
        figures.worst = std::max(figures.worst, offset);
    }
    return figures;
}

std::string SyncFigures::Text() const {
    // Times are in 100-ns units, 10,000 to the millisecond, and the division cuts off the rest:
    // 25,999 prints as 2 ms.
    return std::to_string(within) + " of " + std::to_string(pictures) + " pictures within one picture of the clock, the worst " +
           std::to_string(worst / 10'000) + " ms off";
}

std::vector<std::string> StreamArguments(e2e::StreamChoice streams) {
    std::vector<std::string> arguments;
    if (streams.video >= 0) arguments.insert(arguments.end(), {"--video", std::to_string(streams.video)});
    else arguments.push_back("--no-video");
    if (streams.audio >= 0) arguments.insert(arguments.end(), {"--audio", std::to_string(streams.audio)});
    else arguments.push_back("--no-audio");
    return arguments;
}

fixtures::Clip KeyEachSecond(int seconds) {
    fixtures::VideoClip video;
    video.codec = "wmv2";
    video.width = 320;
    video.height = 240;
    // The length and the key interval both count on 25 pictures a second: 4 seconds are 100
    // pictures, with `-g 25` setting the key distance. Change them together.
    video.frames = 25 * seconds;
    video.extra = "-g 25";
    fixtures::AudioClip audio;
    audio.codec = "wmav2";
    audio.seconds = seconds;
    return fixtures::Clip{video, audio};
}

}  // namespace player
