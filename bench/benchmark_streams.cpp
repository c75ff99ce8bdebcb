// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/benchmark_streams.h"

#include <time.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "src/plugin/codec_catalogue.h"
#include "tools/qel-decode/codec_mapping.h"
#include "tools/qel-decode/plugin_library.h"

namespace {

// Lists the benchmark inputs and turns an entry into what a decoding run needs: a path, the
// demuxed stream, and the plug-in's decoder found from that stream's codec parameters. The loaded
// streams and the plug-in library are function-local statics, made on first use and kept until the
// program exits.
constexpr StreamCase kStreams[] = {
    {"wmv2-1280x720", "QEL_BENCH_MEDIA", "out/bench/media", "wmv2-1280x720.wmv", AVMEDIA_TYPE_VIDEO},
    {"mpeg4-1280x720", "QEL_BENCH_MEDIA", "out/bench/media", "mpeg4-1280x720.avi", AVMEDIA_TYPE_VIDEO},
    {"wmv3-768x576", "QEL_SHARED_DIR", "../shared", "media/wmv3-main-768x576-wma2.wmv", AVMEDIA_TYPE_VIDEO},
    {"wma2-44k-stereo-long", "QEL_BENCH_MEDIA", "out/bench/media", "wma2-44k-stereo-long.wma", AVMEDIA_TYPE_AUDIO},
};

}  // namespace

std::span<const StreamCase> BenchmarkStreams() { return kStreams; }

std::string PathOf(const StreamCase& stream) {
    // A variable set to an empty string counts as unset. Without QEL_SHARED_DIR the wmv3 case
    // gives ../shared/media/wmv3-main-768x576-wma2.wmv, relative to the working directory.
    const char* folder = std::getenv(stream.folderVariable);
    return std::string(folder != nullptr && *folder != '\0' ? folder : stream.defaultFolder) + "/" + stream.file;
}

const DemuxedStream& Demuxed(const StreamCase& stream) {
    static std::map<std::string, std::unique_ptr<DemuxedStream>> streams;
    // The name alone is the key, so it must be unique among the cases. If loading throws, the
    // entry stays null and the next call tries again.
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

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
