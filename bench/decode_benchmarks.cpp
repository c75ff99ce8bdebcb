// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/decode_benchmarks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/allocation_counter.h"
#include "bench/benchmark_streams.h"
#include "bench/counted_entry_points.h"
#include "bench/counting_media_object.h"
#include "bench/direct_decoder.h"
#include "bench/plugin_stream_decoder.h"
#include "src/decoder/x87_control_guard.h"
#include "src/plugin/codec_catalogue.h"

namespace {

// Enough passes of each contender, in one repetition, for a fastest one to
// stand out (a pass is a whole stream: 35 to 400 ms here).
constexpr double kSideBySideSeconds = 8.0;
// Plug-in decoding at 0.97 of the direct loop's throughput, as a time ratio.
constexpr double kDecodeTarget = 1.0 / 0.97;
// Audio through the plug-in at most 1.03 times a loop that makes the same PCM.
constexpr double kAudioTarget = 1.03;

struct CountedPass {
    double pluginAllocationsPerCall;
    double decoderObjectAllocationsPerCall;
    std::int64_t fetches;  // pfnFetch calls, each one output call under the x87 switch
};

// One decode to reach steady state (pictures allocated, pools filled), then
// one more, counted, with the decoder object behind a counting wrapper. The
// set-up must show allocations of the plug-in's own, or the hook is blind.
CountedPass CountPass(const DecoderInfo& descriptor, const DemuxedStream& stream) {
    const CodecEntry* codec = FindCodec(descriptor.fourcc);
    if (codec == nullptr) throw std::runtime_error("no catalogue row for the stream's code");
    CountingMediaObjectClass wrapped(codec->classId);
    const DecoderInfo counted = CountedDescriptor(descriptor);
    const AllocationCounting setUp;
    PluginStreamDecoder decoder(counted, stream);
    if (wrapped.Waiting()) throw std::runtime_error("the plug-in did not create its decoder object");
    if (setUp.Counted()[AllocationScope::Plugin] == 0)
        throw std::runtime_error("the allocation hook saw none of the plug-in's set-up allocations");
    decoder.DecodeAll();
    const std::int64_t callsBefore = CountedStreamingCalls(), fetchesBefore = CountedFetchCalls();
    const AllocationCounting counting;
    decoder.DecodeAll();
    const AllocationCounts counts = counting.Counted();
    const double calls = static_cast<double>(CountedStreamingCalls() - callsBefore);
    return {static_cast<double>(counts[AllocationScope::Plugin]) / calls,
            static_cast<double>(counts[AllocationScope::DecoderObject]) / calls, CountedFetchCalls() - fetchesBefore};
}

// Seconds of one x87 control-word switch as a fetch makes it (set, then
// restore): the fastest of several runs of many.
double X87SwitchSeconds() {
    constexpr int kSwitches = 100000;
    double fastest = std::numeric_limits<double>::infinity();
    for (int run = 0; run < 5; ++run) {
        const double start = ThreadSeconds();
        for (int i = 0; i < kSwitches; ++i) {
            const X87ControlGuard guard;
        }
        fastest = std::min(fastest, (ThreadSeconds() - start) / kSwitches);
    }
    return fastest;
}

// One way of decoding the whole stream, and what it has delivered so far.
struct Contender {
    const char* who;
    std::function<void()> decodeAll;
    std::function<std::int64_t()> pictures;
    std::function<std::int64_t()> samples;
    double fastest = std::numeric_limits<double>::infinity();  // seconds of its fastest pass
    std::int64_t picturesBefore = 0;
    std::int64_t samplesBefore = 0;
};

// Each iteration decodes the stream once per contender, in an order that
// rotates, so that the contenders meet the same interference from the rest of
// the machine. Interference only slows a pass down, so each contender's
// fastest pass is its figure: counter <who>_seconds; with <who>_frames and
// <who>_pixels (video) or <who>_samples (audio) per pass. The measurement log
// turns them into one entry per contender.
void MeasureSideBySide(benchmark::State& state, const StreamCase& streamCase) {
    try {
        const DemuxedStream& stream = Demuxed(streamCase);
        const DecoderInfo& descriptor = DescriptorFor(stream);
        const CountedPass counted = CountPass(descriptor, stream);
        PluginStreamDecoder plugin(descriptor, stream);
        DirectDecoder direct(stream.Stream(), DirectDecoder::Output::LibavFrames);
        DirectDecoder directOutput(stream.Stream(), DirectDecoder::Output::PluginOutput);
        const auto directPass = [&stream](DirectDecoder& decoder) {
            return [&stream, &decoder] {
                decoder.Flush();
                for (const AVPacket* packet : stream.Packets()) decoder.Decode(*packet);
            };
        };
        Contender contenders[] = {
            {"plugin", [&] { plugin.DecodeAll(); }, [&] { return plugin.pictures(); },
             [&] { return plugin.samples(); }},
            {"direct", directPass(direct), [&] { return direct.pictures(); }, [&] { return direct.samples(); }},
            {"direct+output", directPass(directOutput), [&] { return directOutput.pictures(); },
             [&] { return directOutput.samples(); }},
        };
        constexpr std::size_t kCount = std::size(contenders);
        for (Contender& contender : contenders) {
            contender.decodeAll();  // steady state: what the first pass allocates and faults in
            contender.picturesBefore = contender.pictures();
            contender.samplesBefore = contender.samples();
        }
        std::size_t first = 0;
        for (auto _ : state) {
            for (std::size_t k = 0; k < kCount; ++k) {
                Contender& contender = contenders[(first + k) % kCount];
                const double start = ThreadSeconds();
                contender.decodeAll();
                contender.fastest = std::min(contender.fastest, ThreadSeconds() - start);
            }
            first = (first + 1) % kCount;
        }
        const AVCodecParameters& codec = *stream.Stream().codecpar;
        const auto perIteration = [&](double total) {
            return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
        };
        for (const Contender& contender : contenders) {
            const std::string who = contender.who;
            state.counters[who + "_seconds"] = contender.fastest;
            const auto pictures = static_cast<double>(contender.pictures() - contender.picturesBefore);
            if (codec.codec_type == AVMEDIA_TYPE_VIDEO) {
                state.counters[who + "_frames"] = perIteration(pictures);
                state.counters[who + "_pixels"] = perIteration(pictures * codec.width * codec.height);
            } else {
                state.counters[who + "_samples"] =
                    perIteration(static_cast<double>(contender.samples() - contender.samplesBefore));
            }
        }
        state.counters["plugin_allocations_per_call"] = counted.pluginAllocationsPerCall;
        state.counters["plugin_decoder_object_allocations_per_call"] = counted.decoderObjectAllocationsPerCall;
        // What the contract's x87 switch around every output call takes of a pass.
        state.counters["plugin_x87_switch_time"] = static_cast<double>(counted.fetches) * X87SwitchSeconds();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

}  // namespace

std::vector<DeclaredComparison> RegisterDecodeBenchmarks() {
    std::vector<DeclaredComparison> comparisons;
    for (const StreamCase& stream : BenchmarkStreams()) {
        const std::string caseName = std::string("Decode/") + stream.name;
        benchmark::RegisterBenchmark((caseName + "/side-by-side").c_str(), MeasureSideBySide, stream)
            ->MinTime(kSideBySideSeconds)
            ->Repetitions(1)
            ->Unit(benchmark::kMillisecond);
        // Video against the plain loop; audio against one that makes the same PCM.
        const bool audio = stream.type == AVMEDIA_TYPE_AUDIO;
        comparisons.push_back(
            {caseName + "/plugin", caseName + "/direct", audio ? std::nullopt : std::optional(kDecodeTarget)});
        comparisons.push_back(
            {caseName + "/plugin", caseName + "/direct+output", audio ? std::optional(kAudioTarget) : std::nullopt});
    }
    return comparisons;
}
