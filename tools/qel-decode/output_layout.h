// Which streams the host decodes, as its outputs number and describe them:
// video is output stream 0 when present, audio follows it.
#pragma once

#include <optional>

struct VideoLayout {
    int width = 0;
    int height = 0;
    double frameRate = 0;
};

struct AudioLayout {
    int sampleRate = 0;
    int channels = 0;
};

struct OutputLayout {
    std::optional<VideoLayout> video;
    std::optional<AudioLayout> audio;

    int VideoIndex() const { return 0; }
    int AudioIndex() const { return video ? 1 : 0; }
};
