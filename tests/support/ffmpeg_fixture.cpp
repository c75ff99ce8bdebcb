// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/support/ffmpeg_fixture.h"

#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace fixtures {

// Creates a unique temporary folder and runs ffmpeg through the shell to fill it. If the folder
// cannot be made, the path stays empty, Make returns an empty path without starting ffmpeg, and
// the destructor removes nothing.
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
    const std::filesystem::path output = m_path / name;
    if (!RunFfmpeg(ClipArguments(clip, output))) return {};
    return output;
}

bool RunFfmpeg(const std::string& arguments) {
    const std::string command = "ffmpeg -nostdin -v error -y " + arguments;
    // Zero needs both the shell to find ffmpeg and ffmpeg to exit cleanly.
    return std::system(command.c_str()) == 0;
}

}  // namespace fixtures
