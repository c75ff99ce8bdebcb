#include "tests/support/ffmpeg_fixture.h"

#include <cstdlib>
#include <sstream>
#include <system_error>

#include <unistd.h>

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

FixtureFolder::FixtureFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qel-fixtures-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
}

FixtureFolder::~FixtureFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path FixtureFolder::Make(const std::string& name, const Clip& clip) const {
    if (m_path.empty() || (!clip.video && !clip.audio)) return {};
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
    const std::filesystem::path output = m_path / name;
    arguments << Quoted(output);
    if (!RunFfmpeg(arguments.str())) return {};
    return output;
}

bool RunFfmpeg(const std::string& arguments) {
    const std::string command = "ffmpeg -nostdin -v error -y " + arguments;
    return std::system(command.c_str()) == 0;
}

std::filesystem::path SharedMedia(const std::string& name) {
    const char* shared = std::getenv("QEL_SHARED_DIR");
    if (shared == nullptr) return {};
    std::filesystem::path path = std::filesystem::path(shared) / "media" / name;
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored) ? path : std::filesystem::path{};
}

}  // namespace fixtures
