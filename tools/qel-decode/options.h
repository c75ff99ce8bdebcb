// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The command line of qel-decode.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct Options {
    std::string pluginPath;
    bool list = false;
    bool help = false;
    bool version = false;
    std::string input;
    std::string videoOutput;  // -o: Y4M
    std::string audioOutput;  // -a: WAV
    bool md5 = false;
    std::string frameMd5Output;  // "-" for standard output
    std::string snapshotOutput;  // PNG
    std::optional<double> seekSeconds;
    std::optional<int> videoStream;
    std::optional<int> audioStream;
    bool noVideo = false;
    bool noAudio = false;
    std::vector<std::uint32_t> fourccOverrides;
};

// A command line that cannot be followed; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws UsageError. pluginPath starts as `defaultPlugin`.
Options ParseOptions(int argc, char** argv, const std::string& defaultPlugin);
void PrintUsage(std::FILE* out);
