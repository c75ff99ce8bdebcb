// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Which streams the host decodes, as its outputs number and describe them:
// video is output stream 0 when present, audio follows it.
#pragma once

#include <cstdint>
#include <optional>

struct VideoLayout {
    int width = 0;
    int height = 0;
    double frameRate = 0;
};

struct AudioLayout {
    int sampleRate = 0;
    int channels = 0;
    // The speakers of the channels in their order, as WAV's channel mask
    // (bit 0 front left, 1 front right, 2 front centre, 3 LFE, ...); 0 when
    // the stream does not say.
    std::uint32_t channelMask = 0;
};

struct OutputLayout {
    std::optional<VideoLayout> video;
    std::optional<AudioLayout> audio;

    int VideoIndex() const { return 0; }
    int AudioIndex() const { return video ? 1 : 0; }
};
