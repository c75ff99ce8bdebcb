// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The command line of qel-decode: its input (stream_choice.h) and outputs.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "tools/qel-decode/command_line.h"
#include "tools/qel-decode/stream_choice.h"

struct Options : StreamChoice {
    bool list = false;
    bool help = false;
    bool version = false;
    std::string videoOutput;  // -o: Y4M
    std::string audioOutput;  // -a: WAV
    bool md5 = false;
    std::string frameMd5Output;  // "-" for standard output
    std::string snapshotOutput;  // PNG
    std::optional<double> seekSeconds;
};

// Throws UsageError. pluginPath starts as `defaultPlugin`.
Options ParseOptions(int argc, char** argv, const std::string& defaultPlugin);
void PrintUsage(std::FILE* out);
