#include "bench/process_benchmarks.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

extern char** environ;

namespace {

struct ProgramCase {
    const char* name;
    const char* file;  // under QEL_BENCH_MEDIA
};

constexpr ProgramCase kPrograms[] = {
    {"wmv2-1280x720", "wmv2-1280x720.wmv"},
    {"mpeg4-1280x720", "mpeg4-1280x720.avi"},
};

std::string MediaPath(const ProgramCase& program) {
    const char* folder = std::getenv("QEL_BENCH_MEDIA");
    return std::string(folder != nullptr && *folder != '\0' ? folder : "out/bench/media") + "/" + program.file;
}

// Runs the program with its output to /dev/null; returns its processor time
// in seconds. Throws when it cannot start or does not exit with 0.
double RunSeconds(const char* program, const std::string& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string argument0 = program, argument1 = file;
    char* arguments[] = {argument0.data(), argument1.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error(std::string("cannot start ") + program);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(program) + " failed on " + file);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void MeasureProcesses(benchmark::State& state, const ProgramCase& program) {
    try {
        const std::string file = MediaPath(program);
        struct Contender {
            const char* who;
            const char* program;
            double fastest = std::numeric_limits<double>::infinity();
        } contenders[] = {{"plugin", QEL_BENCH_QEL_DECODE}, {"direct", QEL_BENCH_DIRECT_DECODE}};
        for (Contender& contender : contenders) RunSeconds(contender.program, file);  // the page cache warm
        bool plugInFirst = true;
        for (auto _ : state) {
            for (int k = 0; k < 2; ++k) {
                Contender& contender = contenders[(k == 0) == plugInFirst ? 0 : 1];
                contender.fastest = std::min(contender.fastest, RunSeconds(contender.program, file));
            }
            plugInFirst = !plugInFirst;
        }
        for (const Contender& contender : contenders)
            state.counters[std::string(contender.who) + "_seconds"] = contender.fastest;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

}  // namespace

std::vector<std::string> RegisterProcessBenchmarks() {
    std::vector<std::string> names;
    for (const ProgramCase& program : kPrograms) {
        const std::string name = std::string("Process/") + program.name + "/side-by-side";
        benchmark::RegisterBenchmark(name.c_str(), MeasureProcesses, program)
            ->Iterations(10)
            ->Repetitions(1)
            ->Unit(benchmark::kMillisecond);
        names.push_back(name);
    }
    return names;
}
