// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The parts of the fixtures that need no POSIX: the ffmpeg arguments of a
// clip and the shared sample folder, so that the Windows test programs can
// use them too.
#include "tests/support/ffmpeg_fixture.h"

#include <cstdlib>
#include <sstream>
#include <system_error>

namespace fixtures {
namespace {

std::string Quoted(const std::filesystem::path& path) {
    // Built piece by piece: GCC 12 sees a false -Wrestrict in "'" + s + "'".
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

std::string VideoArguments(const VideoClip& video) {
    std::ostringstream arguments;
    arguments << "-f lavfi -i testsrc2=size=" << video.width << 'x' << video.height << ":rate=25 ";
    return arguments.str();
}

std::string AudioArguments(const AudioClip& audio) {
    std::ostringstream arguments;
    arguments << "-f lavfi -i \"aevalsrc=sin(2*PI*(200+400*t)*t)|cos(2*PI*300*t)*0.5:s=" << audio.sampleRate << "\" ";
    return arguments.str();
}

}  // namespace

std::string ClipArguments(const Clip& clip, const std::filesystem::path& output) {
    std::ostringstream arguments;
    if (clip.video) arguments << VideoArguments(*clip.video);
    if (clip.audio) arguments << AudioArguments(*clip.audio);
    int input = 0;
    if (clip.video) {
        arguments << "-map " << input++ << ":v -c:v " << clip.video->codec << " -frames:v " << clip.video->frames << ' '
                  << clip.video->extra << ' ';
    }
    if (clip.audio) {
        arguments << "-map " << input << ":a -c:a " << clip.audio->codec << " -ac " << clip.audio->channels << " -t "
                  << clip.audio->seconds << ' ';
    }
    arguments << Quoted(output);
    return arguments.str();
}

std::filesystem::path SharedMedia(const std::string& name) {
    const char* shared = std::getenv("QEL_SHARED_DIR");
    if (shared == nullptr) return {};
    std::filesystem::path path = std::filesystem::path(shared) / "media" / name;
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored) ? path : std::filesystem::path{};
}

}  // namespace fixtures
