// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/process_benchmarks.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A whole qel-decode run at most 1.05 times a program that decodes directly.
constexpr double kProcessTarget = 1.05;

struct ProgramCase {
    const char* name;
    const char* file;  // under QEL_BENCH_MEDIA
};

constexpr ProgramCase kPrograms[] = {
    {"wmv2-1280x720", "wmv2-1280x720.wmv"},
    {"mpeg4-1280x720", "mpeg4-1280x720.avi"},
};

std::string MediaPath(const ProgramCase& program) {
    // Unset and empty count alike; the fallback is relative to the working directory.
    const char* folder = std::getenv("QEL_BENCH_MEDIA");
    return std::string(folder != nullptr && *folder != '\0' ? folder : "out/bench/media") + "/" + program.file;
}

// Runs the command with its output to /dev/null; returns its processor time
// in seconds. Throws when it cannot start or does not exit with 0.
double RunSeconds(const std::vector<std::string>& command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawnp wants mutable strings, hence the copy. The pointers refer into words, which
    // must not change until the spawn.
    std::vector<std::string> words = command;
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    // Destroyed before the result is checked, so that the throw does not leak it.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + command.front());
    int status = 0;
    rusage usage{};
    // The order of the tests matters: WEXITSTATUS has a meaning only after WIFEXITED, so a child
    // killed by a signal also throws.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(command.front() + " failed on " + command.back());
    // 1 s and 250000 us give 1.25.
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Contender {
    const char* who;
    std::vector<std::string> command;
    // Infinity lets the first measured run replace it through std::min.
    double fastest = std::numeric_limits<double>::infinity();
};

// The two contenders run in turn, the first of each iteration alternating.
void MeasureSideBySide(benchmark::State& state, Contender (&contenders)[2]) {
    // The times of these runs are dropped; a contender that cannot run throws here, before the
    // timed loop.
    for (Contender& contender : contenders) RunSeconds(contender.command);  // the page cache warm
    bool firstFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            // With firstFirst true the indices go 0, 1; with it false they go 1, 0, since k == 0
            // then differs from the flag.
            Contender& contender = contenders[(k == 0) == firstFirst ? 0 : 1];
            contender.fastest = std::min(contender.fastest, RunSeconds(contender.command));
        }
        firstFirst = !firstFirst;
    }
    // MeasurementLog recognises the _seconds suffix and makes one entry per contender from it.
    for (const Contender& contender : contenders)
        state.counters[std::string(contender.who) + "_seconds"] = contender.fastest;
}

void MeasureProcesses(benchmark::State& state, const ProgramCase& program) {
    try {
        const std::string file = MediaPath(program);
        Contender contenders[] = {{"plugin", {QEL_BENCH_QEL_DECODE, file}}, {"direct", {QEL_BENCH_DIRECT_DECODE, file}}};
        MeasureSideBySide(state, contenders);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// qel-decode.exe with qelWMSDK.dll under Wine (our decoder objects
// registered in the prefix bench/run makes) against this build's qel-decode.
// Wine's server and helper processes are not counted: they serve every
// Windows process alike.
void MeasureWindowsBuild(benchmark::State& state, const ProgramCase& program) {
    try {
        const char* decode = std::getenv("QEL_BENCH_WINDOWS_DECODE");
        const char* plugin = std::getenv("QEL_BENCH_WINDOWS_PLUGIN");
        if (decode == nullptr || *decode == '\0' || plugin == nullptr || *plugin == '\0')
            throw std::runtime_error("no Windows build: QEL_BENCH_WINDOWS_DECODE and QEL_BENCH_WINDOWS_PLUGIN unset");
        const std::string file = MediaPath(program);
        // Wine's Z: drive is the root of the Unix file system.
        const auto windowsPath = [](const std::string& path) { return "Z:" + std::filesystem::absolute(path).string(); };
        Contender contenders[] = {{"windows", {"wine", decode, "--plugin", windowsPath(plugin), windowsPath(file)}},
                                  {"linux", {QEL_BENCH_QEL_DECODE, file}}};
        MeasureSideBySide(state, contenders);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

}  // namespace

std::vector<DeclaredComparison> RegisterProcessBenchmarks() {
    std::vector<DeclaredComparison> comparisons;
    for (const ProgramCase& program : kPrograms) {
        const std::string caseName = std::string("Process/") + program.name;
        benchmark::RegisterBenchmark((caseName + "/side-by-side").c_str(), MeasureProcesses, program)
            ->Iterations(10)
            ->Repetitions(1)
            ->Unit(benchmark::kMillisecond);
        comparisons.push_back({caseName + "/plugin", caseName + "/direct", kProcessTarget});
    }
    const std::string windows = std::string("Process/") + kPrograms[0].name + "-windows";
    benchmark::RegisterBenchmark((windows + "/side-by-side").c_str(), MeasureWindowsBuild, kPrograms[0])
        ->Iterations(10)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);
    comparisons.push_back({windows + "/windows", windows + "/linux", std::nullopt});
    return comparisons;
}
