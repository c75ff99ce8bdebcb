// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/e2e/host_runs.h"

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/e2e/decode_runs.h"

namespace e2e {
namespace {

// Long enough for the largest shared sample under Wine; a hung run still ends.
constexpr const char* kWineTimeLimit = "600";

// A path as a Windows program sees it: Wine's drive Z: is the Unix root.
std::string WindowsPath(const std::filesystem::path& path) {
    // The path must be absolute: /tmp/a/b.wmv becomes Z:\tmp\a\b.wmv.
    std::string text = "Z:" + path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

std::string LinuxPath(const std::filesystem::path& path) { return path.string(); }

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, as an empty string is found at every position.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Rewrites standard error line by line into terms both hosts share. The order matters: whole file
// names go first and the bare folder prefix last.
std::vector<std::string> Messages(const std::string& errors, const Host& host, const std::filesystem::path& input,
                                  const std::filesystem::path& folder, const std::vector<Argument>& arguments) {
    std::vector<std::string> messages;
    for (std::string line : LinesOf(errors)) {
        if (!input.empty()) line = Replaced(line, host.path(input), "<input>");
        // Done before the folder prefix so that the name comes out as the test gave it. For an
        // output "sub/a.wav", replacing only the prefix would leave sub\a.wav in the Windows
        // messages.
        for (const Argument& argument : arguments)
            if (argument.kind == Argument::Output)
                line = Replaced(line, host.path(folder / argument.text), "<folder>/" + argument.text);
        // The separator is part of the match, so a folder whose name merely starts with this one's
        // is left alone.
        line = Replaced(line, host.path(folder) + host.separator, "<folder>/");
        // "N s of media decoded in T s (...)": the time is the host's own.
        const std::string decoded = " of media decoded";
        // Cuts behind the phrase: "12 s of media decoded in 3 s (...)" becomes "12 s of media
        // decoded".
        if (const std::size_t at = line.find(decoded); at != std::string::npos) line.resize(at + decoded.size());
        messages.push_back(line);
    }
    return messages;
}

// The first line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& linux, const std::string& windows) {
    const std::vector<std::string> a = LinesOf(linux), b = LinesOf(windows);
    // Runs to the end of the longer text; the shorter one shows as "(end)" from where it stops.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string left = i < a.size() ? a[i] : "(end)", right = i < b.size() ? b[i] : "(end)";
        if (left != right) return "line " + std::to_string(i + 1) + ":\n  linux:   " + left + "\n  windows: " + right;
    }
    return "the same lines, other line ends";
}

}  // namespace

Host LinuxHost() { return {"linux", {ToolPath()}, LinuxPath, '/'}; }

Host WindowsHost() {
    const char* program = std::getenv("QEL_WINDOWS_DECODE");
    // timeout sends SIGTERM after kWineTimeLimit seconds and SIGKILL 10 seconds later if the run
    // still has not ended.
    return {"windows", {"timeout", "-k", "10", kWineTimeLimit, "wine", program != nullptr ? program : ""}, WindowsPath, '\\'};
}

Argument Plain(std::string text) { return {Argument::Text, std::move(text)}; }
Argument Input() { return {Argument::Input, {}}; }
Argument Output(std::string name) { return {Argument::Output, std::move(name)}; }

// Prepares the host's folder, turns the arguments into paths as that host writes them, runs the
// program and gathers what it left. The folder is named after the host and is not emptied first,
// so each comparison needs a `parent` of its own.
Outcome RunHost(const Host& host, const std::filesystem::path& input, const std::vector<Argument>& arguments,
                const std::filesystem::path& parent, const Existing& existing,
                const std::vector<std::pair<std::string, std::string>>& environment) {
    const std::filesystem::path folder = parent / host.name;
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : existing.files) WriteFile(folder / name, bytes);
    // Creates one level only, so a nested folder must be listed after the one that holds it.
    for (const std::string& name : existing.folders) std::filesystem::create_directory(folder / name);
    std::vector<std::string> argv = host.command;
    for (const Argument& argument : arguments) {
        switch (argument.kind) {
            case Argument::Text: argv.push_back(argument.text); break;
            case Argument::Input: argv.push_back(host.path(input)); break;
            case Argument::Output: argv.push_back(host.path(folder / argument.text)); break;
        }
    }
    const ProcessResult result = RunProgram(argv, environment);
    Outcome outcome;
    outcome.exitCode = result.exitCode;
    outcome.signal = result.signal;
    outcome.output = result.output;
    outcome.messages = Messages(result.errors, host, input, folder, arguments);
    // Looks at the top level only and takes regular files. Files from `existing` are gathered too,
    // so a run that overwrites or removes one shows in the comparison.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) outcome.files[entry.path().filename().string()] = ReadFile(entry.path());
    return outcome;
}

void ExpectSameOutcome(const Outcome& linux, const Outcome& windows) {
    // The Linux run needs no such check: a signal there leaves its exit code at -1, which cannot
    // equal the code of a Windows run that exited.
    EXPECT_EQ(windows.signal, 0);
    EXPECT_EQ(windows.exitCode, linux.exitCode) << "windows said:\n" << testing::PrintToString(windows.messages);
    EXPECT_EQ(windows.messages, linux.messages);
    // Compared as a bool so that a failure prints the first differing line and not both outputs in
    // full.
    EXPECT_TRUE(windows.output == linux.output) << "standard output, " << FirstDifference(linux.output, windows.output);
    std::vector<std::string> linuxNames, windowsNames;
    for (const auto& [name, bytes] : linux.files) linuxNames.push_back(name);
    for (const auto& [name, bytes] : windows.files) windowsNames.push_back(name);
    // Stops here on a mismatch, because the loop below looks up each Linux name with at(), which
    // throws for a missing one. The maps are sorted, so the order in which files were found plays
    // no part.
    ASSERT_EQ(windowsNames, linuxNames) << "the files the runs left";
    for (const auto& [name, bytes] : linux.files) {
        const Bytes& other = windows.files.at(name);
        EXPECT_TRUE(other == bytes) << name << " differs (" << bytes.size() << " and " << other.size() << " bytes), "
                                    << FirstDifference(std::string(bytes.begin(), bytes.end()), std::string(other.begin(), other.end()));
    }
}

}  // namespace e2e
