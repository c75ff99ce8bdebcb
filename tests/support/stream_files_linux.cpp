// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Where the streams' files are on Linux: clips made with the ffmpeg CLI in a
// folder of the test program's own, and the shared sample folder.
#include <map>

#include "tests/support/stream_source.h"

namespace {

// Made once per test program; the folder goes when the program ends.
std::filesystem::path MadeFile(const std::string& name, const fixtures::Clip& clip) {
    static fixtures::FixtureFolder folder;
    static std::map<std::string, std::filesystem::path> made;
    auto found = made.find(name);
    if (found == made.end()) found = made.emplace(name, folder.Make(name, clip)).first;
    return found->second;
}

}  // namespace

std::filesystem::path PathOf(const StreamSource& source) {
    return source.clip ? MadeFile(source.name, *source.clip) : fixtures::SharedMedia(source.name);
}

