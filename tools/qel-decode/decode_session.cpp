#include "tools/qel-decode/decode_session.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tools/qel-decode/contact_sheet.h"
#include "tools/qel-decode/decode_summary.h"
#include "tools/qel-decode/fourcc.h"
#include "tools/qel-decode/frame_md5_writer.h"
#include "tools/qel-decode/media_file.h"
#include "tools/qel-decode/plugin_decoder.h"
#include "tools/qel-decode/progress_bar.h"
#include "tools/qel-decode/stream_md5.h"
#include "tools/qel-decode/stream_selection.h"
#include "tools/qel-decode/wav_writer.h"
#include "tools/qel-decode/y4m_writer.h"

namespace {

constexpr int kContactSheetTiles = 16;
constexpr double kUnitsPerSecond = 10'000'000.0;

struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

std::string VideoLabel(const MediaFile& file, const SelectedStream& stream) {
    const AVCodecParameters& codec = *file.Stream(stream.index).codecpar;
    return "stream " + std::to_string(stream.index) + "  " + FourccToText(stream.decoder->fourcc) + "  " +
           std::to_string(codec.width) + "x" + std::to_string(codec.height);
}

std::string AudioLabel(const MediaFile& file, const SelectedStream& stream) {
    const AVCodecParameters& codec = *file.Stream(stream.index).codecpar;
    return "stream " + std::to_string(stream.index) + "  " + FourccToText(stream.decoder->fourcc) + "  " +
           std::to_string(codec.sample_rate) + " Hz " + std::to_string(codec.ch_layout.nb_channels) + " ch";
}

// Every sink gets its Finish; the first failure is reported after all had
// their turn, so one unwritable output does not cost the others.
void FinishAll(const std::vector<std::unique_ptr<OutputSink>>& sinks) {
    std::string failure;
    for (const auto& sink : sinks) {
        try {
            sink->Finish();
        } catch (const std::runtime_error& error) {
            if (failure.empty()) failure = error.what();
        }
    }
    if (!failure.empty()) throw std::runtime_error(failure);
}

// One stream on its way through a decoder.
struct Route {
    int streamIndex = -1;
    AVRational timeBase{};
    bool video = false;
    std::unique_ptr<PluginDecoder> decoder;
    bool waitingForKey = false;  // after a seek, until the first key picture
    bool refusalReported = false;
};

}  // namespace

void DecodeFile(const PluginLibrary& plugin, const Options& options) {
    MediaFile file(options.input);
    const StreamSelection selection = SelectStreams(file, options, plugin);
    for (const std::string& line : selection.skipped) std::fprintf(stderr, "qel-decode: %s\n", line.c_str());

    OutputLayout layout;
    StreamDescription videoDescription;
    StreamDescription audioDescription;
    if (selection.video) {
        const AVStream& stream = file.Stream(selection.video->index);
        videoDescription = DescribeStream(stream, kStreamKindVideo, selection.video->decoder->fourcc);
        layout.video = VideoLayout{videoDescription.info.width, videoDescription.info.height, videoDescription.info.frameRate};
    }
    if (selection.audio) {
        const AVStream& stream = file.Stream(selection.audio->index);
        audioDescription = DescribeStream(stream, kStreamKindAudio, selection.audio->decoder->fourcc);
        layout.audio = AudioLayout{audioDescription.info.sampleRate, audioDescription.info.channels};
    }

    std::vector<std::unique_ptr<OutputSink>> sinks;
    if (!options.videoOutput.empty()) {
        if (!layout.video) throw std::runtime_error("-o asks for pictures, but no video stream is decoded");
        sinks.push_back(std::make_unique<Y4mWriter>(options.videoOutput, *layout.video));
    }
    if (!options.audioOutput.empty()) {
        if (!layout.audio) throw std::runtime_error("-a asks for audio, but no audio stream is decoded");
        sinks.push_back(std::make_unique<WavWriter>(options.audioOutput, *layout.audio));
    }
    if (!options.snapshotOutput.empty()) {
        if (!layout.video) throw std::runtime_error("--snapshot asks for pictures, but no video stream is decoded");
        sinks.push_back(std::make_unique<ContactSheet>(options.snapshotOutput, kContactSheetTiles));
    }
    if (!options.frameMd5Output.empty()) sinks.push_back(std::make_unique<FrameMd5Writer>(options.frameMd5Output, layout));
    if (options.md5) sinks.push_back(std::make_unique<StreamMd5>(layout));
    DecodeSummary summary(selection.video ? VideoLabel(file, *selection.video) : std::string(),
                          selection.audio ? AudioLabel(file, *selection.audio) : std::string(),
                          layout.video ? layout.video->frameRate : 0.0);

    const PluginDecoder::Handlers handlers{
        [&](const Picture& picture) {
            summary.OnPicture(picture);
            for (const auto& sink : sinks) sink->OnPicture(picture);
        },
        [&](const AudioBlock& block) {
            summary.OnAudio(block);
            for (const auto& sink : sinks) sink->OnAudio(block);
        }};

    std::vector<Route> routes;
    auto open = [&](const SelectedStream& stream, const StreamDescription& description, bool video) {
        Route route;
        route.streamIndex = stream.index;
        route.timeBase = file.Stream(stream.index).time_base;
        route.video = video;
        try {
            route.decoder = std::make_unique<PluginDecoder>(*stream.decoder, description, handlers);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("stream " + std::to_string(stream.index) + ": " + error.what());
        }
        routes.push_back(std::move(route));
    };
    if (selection.video) open(*selection.video, videoDescription, true);
    if (selection.audio) open(*selection.audio, audioDescription, false);

    if (options.seekSeconds) {
        file.Seek(*options.seekSeconds);
        for (Route& route : routes) {
            route.decoder->Flush();
            route.waitingForKey = route.video;
        }
    }

    ProgressBar progress(file.DurationSeconds());
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    if (!packet) throw std::bad_alloc();
    while (file.Read(packet.get())) {
        Route* route = nullptr;
        for (Route& candidate : routes)
            if (candidate.streamIndex == packet->stream_index) route = &candidate;
        if (route == nullptr) continue;
        if (route->waitingForKey) {
            if ((packet->flags & AV_PKT_FLAG_KEY) == 0) continue;
            route->waitingForKey = false;
        }
        const std::int64_t timestamp = PacketTime100ns(*packet, route->timeBase);
        if (timestamp >= 0) progress.Update(static_cast<double>(timestamp) / kUnitsPerSecond);
        if (route->decoder->Decode(packet.get(), timestamp)) continue;
        summary.CountRefusedPacket(route->video);
        if (!route->refusalReported) {
            progress.Clear();
            std::fprintf(stderr, "qel-decode: stream %d: the decoder refuses a packet and gives no output; dropping such packets\n",
                         route->streamIndex);
            route->refusalReported = true;
        }
    }
    for (Route& route : routes) route.decoder->Drain();
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    progress.Clear();
    if (!file.ReadError().empty())
        std::fprintf(stderr, "qel-decode: reading %s stopped early: %s\n", options.input.c_str(), file.ReadError().c_str());

    FinishAll(sinks);
    summary.Print(wallSeconds);
}
