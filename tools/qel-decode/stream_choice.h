// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What every host program's command line says about its input: the file, the
// plug-in, and which of the file's streams go to which of its decoders. The
// options and their help lines are the same in each program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/qel-decode/command_line.h"

struct StreamChoice {
    std::string input;
    std::string pluginPath;
    std::optional<int> videoStream;
    std::optional<int> audioStream;
    bool noVideo = false;
    bool noAudio = false;
    std::vector<std::uint32_t> fourccOverrides;
};

// Takes an argument that is none of the program's own options: one of the
// options above (with its value), else the input file. Throws UsageError for
// an unknown option, a bad value or a second input file.
void TakeInputArgument(std::string_view argument, CommandLine& arguments, StreamChoice& choice);
// Throws UsageError when no input was given or two options contradict.
void CheckStreamChoice(const StreamChoice& choice);
// The help lines of the stream options and of --plugin.
void PrintStreamChoiceUsage(std::FILE* out);
void PrintPluginUsage(std::FILE* out);
