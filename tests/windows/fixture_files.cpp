// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/windows/fixture_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

// Builds paths below the folder an environment variable names, joined with a backslash, and reads
// whole files into memory.
std::string FixturePath(const char* file) {
    const char* directory = std::getenv("QEL_WINDOWS_FIXTURES");
    return directory != nullptr && *directory != '\0' ? std::string(directory) + "\\" + file : std::string();
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    // Binary mode turns off the text translation on Windows, which would shorten CR LF pairs and
    // change the bytes.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
