// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/opened_streams.h"

#include <stdexcept>

#include "tools/qel-decode/stream_selection.h"
#include "tools/qel-decode/stream_survey.h"

namespace {

// The opened stream, or nothing when its decoder could not be set up and it
// may be left out; `failures` then gets the line that says so.
std::optional<OpenedStream> Open(const MediaFile& file, const StreamSurvey& survey, const std::optional<SelectedStream>& selected,
                                 StreamKind kind, std::vector<std::string>& failures) {
    // An unselected kind gives nothing and adds no line to `failures`; only a stream that was
    // selected and then failed is reported.
    if (!selected) return std::nullopt;
    OpenedStream stream;
    stream.index = selected->index;
    stream.descriptor = selected->decoder;
    const AVStream& source = file.Stream(selected->index);
    stream.description = DescribeStream(source, kind, selected->decoder->fourcc);
    try {
        // A stream that needs its sequence headers in band can only be opened with what the survey
        // found. With none found, the throw goes through the same catch as a refusal by the
        // decoder.
        if (NeedsInBandHeaders(*source.codecpar)) {
            const std::vector<std::uint8_t>& headers = survey.InBandHeaders(selected->index);
            if (headers.empty())
                throw std::runtime_error(std::string("no sequence header for this ") + avcodec_get_name(source.codecpar->codec_id) +
                                         " stream, neither in the container nor in the file's first " +
                                         std::to_string(StreamSurvey::kPacketLimit) + " packets");
            // This has to come before the decoder is made, because PluginDecoder hands the
            // description's extra data to pfnCreate.
            UseInBandHeaders(stream.description, headers);
        }
        stream.decoder = std::make_unique<PluginDecoder>(*selected->decoder, stream.description);
    } catch (const std::runtime_error& error) {
        // Only runtime_error is handled here; std::bad_alloc, for instance, passes through and
        // ends the run.
        const std::string reason = "stream " + std::to_string(selected->index) + ": " + error.what();
        if (selected->requested) throw std::runtime_error(reason);
        failures.push_back(LeftOutLine(reason, kind == kStreamKindVideo ? "video" : "audio"));
        return std::nullopt;
    }
    return stream;
}

}  // namespace

// Selection comes first, then video and audio are opened independently, so a failure in one does
// not stop the other unless that stream was requested.
OpenedStreams OpenStreams(const MediaFile& file, const StreamChoice& choice, const PluginLibrary& plugin) {
    // The decoders are opened first and the outputs follow what is left.
    const StreamSurvey survey(choice.input);
    const StreamSelection selection = SelectStreams(file, survey, choice, plugin);
    OpenedStreams streams;
    // The selection's skipped streams start the list and Open appends to it, so the lines read
    // skipped, then video, then audio.
    streams.leftOut = selection.skipped;
    streams.video = Open(file, survey, selection.video, kStreamKindVideo, streams.leftOut);
    streams.audio = Open(file, survey, selection.audio, kStreamKindAudio, streams.leftOut);
    // The exception carries the collected lines, since `streams` is lost when this throws.
    if (!streams.video && !streams.audio) throw NothingLeft(choice.input + ": nothing can be decoded", streams.leftOut);
    return streams;
}
