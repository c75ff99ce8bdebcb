// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/scaling_benchmarks.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/benchmark_streams.h"
#include "bench/plugin_stream_decoder.h"

namespace {

// N decoders at 0.9 N times one decoder's rate, up to one per processor.
constexpr double kScalingTarget = 1.0 / 0.9;

// N decoders at once, each on a thread of its own with its own copy of the
// stream (no packet reference shared between threads), all decoding the whole
// stream, in turn with the first of them decoding it alone, so that both meet
// the same load from the rest of the machine. Two figures of each one's
// fastest pass: "wall", the pass's wall-clock time, and "cpu", the processor
// time a decoder took on average, which other work on the machine lengthens
// far less than the wall clock but a shared lock, cache line or allocator
// would. The lone decoder's are "one-wall" and "one-cpu". The ratio of the
// N decoders' wall-clock time to the lone one's is N x one decoder's rate over
// the aggregate rate.
void MeasureScaling(benchmark::State& state, const StreamCase& streamCase, int decoderCount) {
    try {
        const DecoderInfo& descriptor = DescriptorFor(Demuxed(streamCase));
        std::vector<std::unique_ptr<DemuxedStream>> streams;
        std::vector<std::unique_ptr<PluginStreamDecoder>> decoders;
        for (int i = 0; i < decoderCount; ++i) {
            streams.push_back(std::make_unique<DemuxedStream>(PathOf(streamCase), streamCase.type));
            decoders.push_back(std::make_unique<PluginStreamDecoder>(descriptor, *streams.back()));
            decoders.back()->DecodeAll();  // steady state
        }
        struct Pass {
            double wall = std::numeric_limits<double>::infinity();
            double processor = std::numeric_limits<double>::infinity();  // per decoder
            std::int64_t pictures = 0;                                   // per decoder
        };
        // The first `count` decoders, each on its own thread.
        const auto decodeWith = [&decoders](std::size_t count, Pass& fastest) {
            std::vector<double> processorSeconds(count);
            const std::int64_t before = decoders.front()->pictures();
            const auto start = std::chrono::steady_clock::now();
            std::vector<std::thread> threads;
            for (std::size_t i = 0; i < count; ++i) {
                threads.emplace_back([&, i] {
                    const double threadStart = ThreadSeconds();
                    decoders[i]->DecodeAll();
                    processorSeconds[i] = ThreadSeconds() - threadStart;
                });
            }
            for (std::thread& thread : threads) thread.join();
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            double processor = 0;
            for (const double seconds : processorSeconds) processor += seconds;
            fastest.wall = std::min(fastest.wall, wall);
            fastest.processor = std::min(fastest.processor, processor / static_cast<double>(count));
            fastest.pictures = decoders.front()->pictures() - before;
        };
        // How much other work there is: the load average before the passes.
        double load = -1;
        getloadavg(&load, 1);
        Pass together, alone;
        for (auto _ : state) {
            decodeWith(decoders.size(), together);
            decodeWith(1, alone);
        }
        const AVCodecParameters& codec = *streams.front()->Stream().codecpar;
        const double pixels = static_cast<double>(codec.width) * codec.height;
        const auto report = [&](const std::string& who, const Pass& pass, int count) {
            const double pictures = static_cast<double>(pass.pictures);
            state.counters[who + "wall_seconds"] = pass.wall;
            state.counters[who + "wall_frames"] = pictures * count;
            state.counters[who + "wall_pixels"] = pictures * count * pixels;
            state.counters[who + "wall_load_before"] = load;
            state.counters[who + "cpu_seconds"] = pass.processor;
            state.counters[who + "cpu_frames"] = pictures;
            state.counters[who + "cpu_pixels"] = pictures * pixels;
        };
        report("", together, decoderCount);
        report("one-", alone, 1);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// 2, 4, 8 and every processor the system offers.
std::vector<int> DecoderCounts() {
    std::vector<int> counts = {2, 4, 8};
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    if (processors > 0 && std::find(counts.begin(), counts.end(), processors) == counts.end())
        counts.push_back(processors);
    return counts;
}

}  // namespace

std::vector<DeclaredComparison> RegisterScalingBenchmarks() {
    std::vector<DeclaredComparison> comparisons;
    const StreamCase& scaled = BenchmarkStreams().front();
    const unsigned processors = std::thread::hardware_concurrency();
    for (const int count : DecoderCounts()) {
        const std::string caseName = std::string("Scaling/") + scaled.name + "-x" + std::to_string(count);
        benchmark::RegisterBenchmark((caseName + "/side-by-side").c_str(), MeasureScaling, scaled, count)
            ->Iterations(5)
            ->Repetitions(1)
            ->Unit(benchmark::kMillisecond);
        const std::optional<double> target =
            static_cast<unsigned>(count) <= processors ? std::optional(kScalingTarget) : std::nullopt;
        for (const std::string who : {"wall", "cpu"})
            comparisons.push_back({caseName + "/" + who, caseName + "/one-" + who, target, "1 decoder " + who});
    }
    return comparisons;
}
