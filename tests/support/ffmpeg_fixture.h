// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Media files made at test time with the ffmpeg command-line tool, from
// lavfi's synthetic sources, in a temporary folder of the test's own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fixtures {

struct VideoClip {
    std::string codec;  // an ffmpeg encoder name: wmv1, wmv2, msmpeg4v2, msmpeg4, mpeg4
    int width = 176;
    int height = 144;
    int frames = 25;    // at 25 pictures per second, moving test pattern
    std::string extra;  // more encoder options, e.g. "-tag:v MP4S -bf 2"
};

struct AudioClip {
    std::string codec;  // wmav1, wmav2
    int sampleRate = 44100;
    int channels = 2;
    double seconds = 1.0;  // a sweeping tone
};

struct Clip {
    std::optional<VideoClip> video;
    std::optional<AudioClip> audio;
};

// A fresh folder under the system's temporary directory, removed with its
// contents when the value goes.
class FixtureFolder {
public:
    FixtureFolder();
    ~FixtureFolder();
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // Encodes the clip into the file name (its extension picks the container:
    // .asf, .wmv, .avi); the file's path, or an empty path when ffmpeg fails.
    std::filesystem::path Make(const std::string& name, const Clip& clip) const;

private:
    std::filesystem::path m_path;
};

// The ffmpeg arguments that encode the clip into output (its extension picks
// the container).
std::string ClipArguments(const Clip& clip, const std::filesystem::path& output);

// Runs `ffmpeg -nostdin -v error -y <arguments>`; true when it succeeds.
bool RunFfmpeg(const std::string& arguments);

// A file of the shared sample folder ($QEL_SHARED_DIR/media), or an empty
// path when it is not there.
std::filesystem::path SharedMedia(const std::string& name);

}  // namespace fixtures
