/*
 * Runs a whole decode in one function: it selects streams, opens a decoder for each, makes the
 * outputs, then feeds packets until the file ends. Data flows from the file through a Route to its
 * decoder, whose handlers pass pictures and audio to the summary and then to the sinks. The order
 * of the set-up matters: decoders open first, because one that fails removes its stream and so
 * changes the layout, the labels and the outputs. The summary and sinks are therefore filled in
 * after the handlers that refer to them, but before the first packet. At the end the decoders are
 * drained before the sinks are finished and the summary is printed.
 */
#include "tools/qel-decode/decode_session.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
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
// Timestamps here count 100 ns units, so 25,000,000 is 2.5 seconds.
constexpr double kUnitsPerSecond = 10'000'000.0;

struct PacketDeleter {
    // av_packet_free takes the pointer's address and sets it to null; here that changes only the
    // local parameter. It also releases the data the packet refers to.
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
            // The first message wins; an empty string after the loop means that all sinks
            // finished.
            if (failure.empty()) failure = error.what();
        }
    }
    if (!failure.empty()) throw std::runtime_error(failure);
}

// One stream on its way through a decoder.
struct Route {
    int streamIndex = -1;
    // Needed to turn the packets' own time units into 100 ns.
    AVRational timeBase{};
    bool video = false;
    std::unique_ptr<PluginDecoder> decoder;
    bool waitingForKey = false;  // after a seek, until the first key picture
    bool refusalReported = false;
};

}  // namespace

void DecodeFile(const PluginLibrary& plugin, const Options& options) {
    MediaFile file(options.input);
    StreamSelection selection = SelectStreams(file, options, plugin);

    // A description stays at its defaults when its stream is not selected; open() returns before
    // using it then.
    StreamDescription videoDescription;
    StreamDescription audioDescription;
    if (selection.video)
        videoDescription = DescribeStream(file.Stream(selection.video->index), kStreamKindVideo, selection.video->decoder->fourcc);
    if (selection.audio)
        audioDescription = DescribeStream(file.Stream(selection.audio->index), kStreamKindAudio, selection.audio->decoder->fourcc);

    // The decoders are opened first: a stream whose decoder cannot be set up
    // (a declared size or rate it refuses) is left out, unless the command
    // line asked for it, and the outputs follow what is left.
    std::vector<std::unique_ptr<OutputSink>> sinks;
    // Optional because the labels can be made only once it is known which streams are left.
    std::optional<DecodeSummary> summary;
    // The lambdas hold references to `summary` and `sinks`, which are both still empty here. No
    // picture or block may arrive before summary.emplace below, since they dereference the
    // optional unchecked. Both are declared before `routes`, so the decoders are destroyed first.
    const PluginDecoder::Handlers handlers{
        [&](const Picture& picture) {
            summary->OnPicture(picture);
            for (const auto& sink : sinks) sink->OnPicture(picture);
        },
        [&](const AudioBlock& block) {
            summary->OnAudio(block);
            for (const auto& sink : sinks) sink->OnAudio(block);
        }};
    std::vector<Route> routes;
    std::vector<std::string> setUpFailures;
    // Takes the selection by reference, because a failed stream is cleared in it and the code
    // below asks the selection what is still being decoded.
    auto open = [&](std::optional<SelectedStream>& stream, const StreamDescription& description, bool video) {
        if (!stream) return;
        Route route;
        route.streamIndex = stream->index;
        route.timeBase = file.Stream(stream->index).time_base;
        route.video = video;
        try {
            route.decoder = std::make_unique<PluginDecoder>(*stream->decoder, description, handlers);
        } catch (const std::runtime_error& error) {
            const std::string reason = "stream " + std::to_string(stream->index) + ": " + error.what();
            // A stream named on the command line must not vanish with just a note, so its failure
            // ends the run.
            if (stream->requested) throw std::runtime_error(reason);
            setUpFailures.push_back(reason + "; " + (video ? "video" : "audio") + " left out");
            stream.reset();
            return;
        }
        routes.push_back(std::move(route));
    };
    open(selection.video, videoDescription, true);
    open(selection.audio, audioDescription, false);
    std::vector<std::string> notes = selection.skipped;
    notes.insert(notes.end(), setUpFailures.begin(), setUpFailures.end());
    if (routes.empty()) {
        std::string reason = options.input + ": nothing can be decoded";
        // Cuts the closing remark from each note: "stream 1: reason; video left out" becomes
        // "stream 1: reason". A note without "; " is kept whole, as rfind then gives npos.
        for (const std::string& line : notes) reason += "; " + line.substr(0, line.rfind("; "));
        throw std::runtime_error(reason);
    }
    // Printed only when something is left to decode; otherwise the notes are already in the
    // exception.
    for (const std::string& line : notes) std::fprintf(stderr, "qel-decode: %s\n", line.c_str());

    // Filled after the decoders are open, so that a stream whose set-up failed does not appear in
    // it.
    OutputLayout layout;
    if (selection.video)
        layout.video = VideoLayout{videoDescription.info.width, videoDescription.info.height, videoDescription.info.frameRate};
    if (selection.audio) layout.audio = AudioLayout{audioDescription.info.sampleRate, audioDescription.info.channels};
    // The output of a stream the file has but that was left out (a line said
    // so) is not written; asking for one of a kind the file lacks is an error.
    const auto leftOut = [&](AVMediaType type, bool excluded) { return !excluded && file.FirstStreamOf(type).has_value(); };
    if (!options.videoOutput.empty() && layout.video)
        sinks.push_back(std::make_unique<Y4mWriter>(options.videoOutput, *layout.video));
    else if (!options.videoOutput.empty() && !leftOut(AVMEDIA_TYPE_VIDEO, options.noVideo))
        throw std::runtime_error("-o asks for pictures, but no video stream is decoded");
    if (!options.audioOutput.empty() && layout.audio)
        sinks.push_back(std::make_unique<WavWriter>(options.audioOutput, *layout.audio));
    else if (!options.audioOutput.empty() && !leftOut(AVMEDIA_TYPE_AUDIO, options.noAudio))
        throw std::runtime_error("-a asks for audio, but no audio stream is decoded");
    if (!options.snapshotOutput.empty() && layout.video)
        sinks.push_back(std::make_unique<ContactSheet>(options.snapshotOutput, kContactSheetTiles));
    else if (!options.snapshotOutput.empty() && !leftOut(AVMEDIA_TYPE_VIDEO, options.noVideo))
        throw std::runtime_error("--snapshot asks for pictures, but no video stream is decoded");
    if (!options.frameMd5Output.empty()) sinks.push_back(std::make_unique<FrameMd5Writer>(options.frameMd5Output, layout));
    if (options.md5) sinks.push_back(std::make_unique<StreamMd5>(layout));
    // Has to happen before the first Decode, which may call the handlers.
    summary.emplace(selection.video ? VideoLabel(file, *selection.video) : std::string(),
                    selection.audio ? AudioLabel(file, *selection.audio) : std::string(),
                    layout.video ? layout.video->frameRate : 0.0);

    if (options.seekSeconds) {
        file.Seek(*options.seekSeconds);
        // The decoders are flushed once the file has moved and before any packet from the new
        // place is read. Only video waits for a key picture; audio goes on with its first packet.
        for (Route& route : routes) {
            route.decoder->Flush();
            route.waitingForKey = route.video;
        }
    }

    ProgressBar progress(file.DurationSeconds());
    // The clock starts after opening and seeking and is read after draining, so the time covers
    // reading, decoding and the sinks' work on each picture and block.
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    if (!packet) throw std::bad_alloc();
    while (file.Read(packet.get())) {
        // Packets of streams without a route are skipped.
        Route* route = nullptr;
        for (Route& candidate : routes)
            if (candidate.streamIndex == packet->stream_index) route = &candidate;
        if (route == nullptr) continue;
        if (route->waitingForKey) {
            // Pictures before the first key picture build on ones that were never decoded. They
            // are dropped here without being counted as refused.
            if ((packet->flags & AV_PKT_FLAG_KEY) == 0) continue;
            route->waitingForKey = false;
        }
        const std::int64_t timestamp = PacketTime100ns(*packet, route->timeBase);
        // A negative timestamp leaves the progress bar where it is, but the packet is still
        // decoded.
        if (timestamp >= 0) progress.Update(static_cast<double>(timestamp) / kUnitsPerSecond);
        if (route->decoder->Decode(packet.get(), timestamp)) continue;
        summary->CountRefusedPacket(route->video);
        // Each refused packet is counted, but a stream gets just one message, however many follow.
        // The bar is cleared first so that the message does not run into it.
        if (!route->refusalReported) {
            progress.Clear();
            std::fprintf(stderr, "qel-decode: stream %d: the decoder refuses a packet and gives no output; dropping such packets\n",
                         route->streamIndex);
            route->refusalReported = true;
        }
    }
    // Pictures or audio still held by the decoders come out here through the same handlers, so
    // this must precede both the check for decoded output and FinishAll.
    for (Route& route : routes) route.decoder->Drain();
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    progress.Clear();
    // A run that decoded nothing fails, and its outputs, never committed, go.
    const std::string readStop = file.ReadError().empty() ? "" : "reading " + options.input + " stopped early: " + file.ReadError();
    // Thrown before FinishAll, with the read error added when there is one.
    if (!summary->DecodedAnything())
        throw std::runtime_error("nothing could be decoded from " + options.input + (readStop.empty() ? "" : " (" + readStop + ")"));
    // If something was decoded, an early stop is only a warning and what was decoded is still
    // written.
    if (!readStop.empty()) std::fprintf(stderr, "qel-decode: %s\n", readStop.c_str());

    // A failed output throws here, and the summary is then not printed.
    FinishAll(sinks);
    summary->Print(wallSeconds);
}
