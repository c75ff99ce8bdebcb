// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/reliability/generated_streams.h"

#include <utility>

namespace {

// Turns a table of encoder settings into the streams the tests decode. Recipes crosses 6 video
// rows with two sizes and 2 audio encoders with two rates, so it yields 6 * 2 + 2 * 2 = 16 clip
// descriptions, video first. GenerateStreams makes each into a file in the fixture folder and
// reads it back as one described stream. The list is complete or empty, so a caller needs to check
// only its size.
struct Recipe {
    std::string name;
    std::string extension;  // picks the container
    fixtures::Clip clip;
};

struct VideoCodec {
    const char* name;
    const char* encoder;
    const char* extension;
    const char* options;
};

// The last two rows share one encoder; the -tag:v option makes them different codes. -bf 2 also
// allows B-frames, whose packets are stored in another order than their pictures are shown.
const VideoCodec kVideoCodecs[] = {
    {"wmv1", "wmv1", ".wmv", ""},
    {"wmv2", "wmv2", ".wmv", ""},
    {"mp42", "msmpeg4v2", ".avi", ""},
    {"mp43", "msmpeg4", ".avi", ""},
    {"mp4s", "mpeg4", ".avi", "-tag:v MP4S"},
    {"m4s2", "mpeg4", ".avi", "-tag:v M4S2 -bf 2"},
};
const char* const kAudioEncoders[] = {"wmav1", "wmav2"};

std::vector<Recipe> Recipes() {
    std::vector<Recipe> recipes;
    for (const VideoCodec& codec : kVideoCodecs) {
        // 33x17 is odd both ways, so its 4:2:0 chroma planes round up to 17x9.
        for (const auto& [width, height] : {std::pair{64, 48}, std::pair{33, 17}}) {
            Recipe recipe{std::string(codec.name) + "-" + std::to_string(width) + "x" + std::to_string(height),
                      codec.extension, {}};
            recipe.clip.video = fixtures::VideoClip{codec.encoder, width, height, 12, codec.options};
            recipes.push_back(recipe);
        }
    }
    for (const char* encoder : kAudioEncoders) {
        for (const auto& [rate, channels] : {std::pair{22050, 1}, std::pair{44100, 2}}) {
            Recipe recipe{std::string(encoder) + "-" + std::to_string(rate) + "-" + std::to_string(channels) + "ch", ".wma",
                      {}};
            recipe.clip.audio = fixtures::AudioClip{encoder, rate, channels, 0.5};
            recipes.push_back(recipe);
        }
    }
    return recipes;
}

}  // namespace

std::vector<GeneratedStream> GenerateStreams(const fixtures::FixtureFolder& folder) {
    std::vector<GeneratedStream> streams;
    for (const Recipe& recipe : Recipes()) {
        const auto path = folder.Make(recipe.name + recipe.extension, recipe.clip);
        if (path.empty()) return {};
        auto described = DescribeFile(path);
        // A recipe fills in either video or audio, so its file should hold exactly one stream;
        // this also keeps front() below valid.
        if (described.size() != 1) return {};
        streams.push_back({recipe.name, std::move(described.front())});
    }
    return streams;
}
