// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Runs of qel-decode on Linux and of qel-decode.exe under Wine over the same
// files, each in a folder of its own, and what each left behind, in terms
// both share: paths in messages as <input> and <folder>/name, the speed
// figure left out.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/hostile_files.h"

namespace e2e {

// One of the two programs, and how it writes paths.
struct Host {
    const char* name;
    std::vector<std::string> command;
    std::string (*path)(const std::filesystem::path&);
    char separator;
};

Host LinuxHost();
// qel-decode.exe as QEL_WINDOWS_DECODE names it, run by Wine under a time
// limit.
Host WindowsHost();

// An argument: plain text, the input file, or a file in the run's folder.
struct Argument {
    enum Kind { Text, Input, Output } kind;
    std::string text;
};

Argument Plain(std::string text);
Argument Input();
Argument Output(std::string name);

// What a run left behind.
struct Outcome {
    int exitCode = -1;
    int signal = 0;
    std::string output;
    // Standard error, its paths written as <input> and <folder>/name and the
    // time the run took left out.
    std::vector<std::string> messages;
    std::map<std::string, Bytes> files;  // in the run's folder, by name
};

// What a run's folder holds before it starts.
struct Existing {
    std::map<std::string, Bytes> files;
    std::vector<std::string> folders;
};

// Runs `host` over the arguments in a folder of its own below `parent`.
Outcome RunHost(const Host& host, const std::filesystem::path& input, const std::vector<Argument>& arguments,
                const std::filesystem::path& parent, const Existing& existing = {},
                const std::vector<std::pair<std::string, std::string>>& environment = {});

// Both ended by themselves with the same exit status, standard output,
// messages and files, byte for byte.
void ExpectSameOutcome(const Outcome& linux, const Outcome& windows);

}  // namespace e2e
