#include "bench/decode_benchmarks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/allocation_counter.h"
#include "bench/counted_entry_points.h"
#include "bench/counting_media_object.h"
#include "bench/demuxed_stream.h"
#include "bench/direct_decoder.h"
#include "bench/plugin_stream_decoder.h"
#include "src/decoder/x87_control_guard.h"
#include "src/plugin/codec_catalogue.h"
#include "tools/qel-decode/codec_mapping.h"
#include "tools/qel-decode/plugin_library.h"

namespace {

// Enough passes of each contender, in one repetition, for a fastest one to
// stand out (a pass is a whole stream: 35 to 400 ms here).
constexpr double kSideBySideSeconds = 8.0;

struct StreamCase {
    const char* name;
    const char* folderVariable;  // environment variable naming the folder
    const char* defaultFolder;
    const char* file;
    AVMediaType type;
};

constexpr StreamCase kStreams[] = {
    {"wmv2-1280x720", "QEL_BENCH_MEDIA", "out/bench/media", "wmv2-1280x720.wmv", AVMEDIA_TYPE_VIDEO},
    {"mpeg4-1280x720", "QEL_BENCH_MEDIA", "out/bench/media", "mpeg4-1280x720.avi", AVMEDIA_TYPE_VIDEO},
    {"wmv3-768x576", "QEL_SHARED_DIR", "../shared", "media/wmv3-main-768x576-wma2.wmv", AVMEDIA_TYPE_VIDEO},
    {"wma2-44k-stereo-long", "QEL_BENCH_MEDIA", "out/bench/media", "wma2-44k-stereo-long.wma", AVMEDIA_TYPE_AUDIO},
};

std::string PathOf(const StreamCase& stream) {
    const char* folder = std::getenv(stream.folderVariable);
    return std::string(folder != nullptr && *folder != '\0' ? folder : stream.defaultFolder) + "/" + stream.file;
}

// Streams and the plug-in are loaded once and kept for every repetition.
const DemuxedStream& Demuxed(const StreamCase& stream) {
    static std::map<std::string, std::unique_ptr<DemuxedStream>> streams;
    std::unique_ptr<DemuxedStream>& demuxed = streams[stream.name];
    if (!demuxed) demuxed = std::make_unique<DemuxedStream>(PathOf(stream), stream.type);
    return *demuxed;
}

const DecoderInfo& DescriptorFor(const DemuxedStream& stream) {
    static const PluginLibrary plugin(QEL_BENCH_PLUGIN);
    const std::optional<std::uint32_t> code = CatalogueCodeFor(*stream.Stream().codecpar);
    const DecoderInfo* descriptor = code ? plugin.Find(*code) : nullptr;
    if (descriptor == nullptr) throw std::runtime_error("the plug-in has no decoder for this stream");
    return *descriptor;
}

// Processor time of this thread: the passes measured side by side should not
// be charged for the time the thread was not running.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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

std::vector<std::string> RegisterDecodeBenchmarks() {
    std::vector<std::string> names;
    for (const StreamCase& stream : kStreams) {
        const std::string name = std::string("Decode/") + stream.name + "/side-by-side";
        benchmark::RegisterBenchmark(name.c_str(), MeasureSideBySide, stream)
            ->MinTime(kSideBySideSeconds)
            ->Repetitions(1)
            ->Unit(benchmark::kMillisecond);
        names.push_back(name);
    }
    const StreamCase& scaled = kStreams[0];
    for (const int count : DecoderCounts()) {
        const std::string name = std::string("Scaling/") + scaled.name + "-x" + std::to_string(count) + "/side-by-side";
        benchmark::RegisterBenchmark(name.c_str(), MeasureScaling, scaled, count)
            ->Iterations(5)
            ->Repetitions(1)
            ->Unit(benchmark::kMillisecond);
        names.push_back(name);
    }
    return names;
}
