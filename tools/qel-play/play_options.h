// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The command line of qel-play: its input, as qel-decode's
// (stream_choice.h), and how it plays.
#pragma once

#include <cstdio>
#include <string>

#include "tools/qel-decode/stream_choice.h"

struct PlayOptions : StreamChoice {
    bool help = false;
    bool version = false;
    bool stats = false;          // the status line on standard output too
    std::string presentLog;      // presentation_log.h
    std::string script;          // play_script.h
};

// Throws UsageError. pluginPath starts as `defaultPlugin`.
PlayOptions ParsePlayOptions(int argc, char** argv, const std::string& defaultPlugin);
void PrintPlayUsage(std::FILE* out);
