// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Where the streams' files are under Wine: the clips the runner made in the
// folder QEL_BEHAVIOUR_FIXTURES names, and the shared sample folder.
#include <cstdlib>
#include <system_error>

#include "tests/support/stream_source.h"

std::filesystem::path PathOf(const StreamSource& source) {
    if (!source.clip) return fixtures::SharedMedia(source.name);
    const char* folder = std::getenv("QEL_BEHAVIOUR_FIXTURES");
    if (folder == nullptr) return {};
    const std::filesystem::path path = std::filesystem::path(folder) / source.name;
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored) ? path : std::filesystem::path{};
}
