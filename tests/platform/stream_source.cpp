/*
 * Turns the description of a test stream into demuxed packets. MadeVideo and MadeAudio describe a
 * clip to be generated and SharedStream a file in the shared sample folder; whether `clip` is set
 * is what tells the two apart later. Open gets the path from PathOf, which makes a generated file
 * on first use, then demuxes it and puts the reason for a failure in `why`.
 */
#include "tests/platform/stream_source.h"

#include <map>

extern "C" {
#include <libavutil/log.h>
}

namespace {

// Made once per test program; the folder goes when the program ends.
std::filesystem::path MadeFile(const std::string& name, const fixtures::Clip& clip) {
    static fixtures::FixtureFolder folder;
    static std::map<std::string, std::filesystem::path> made;
    auto found = made.find(name);
    // The name alone is the key: another clip under a name already used gets the first clip's
    // file. An empty path is kept like any other, so a failed make is not tried again.
    if (found == made.end()) found = made.emplace(name, folder.Make(name, clip)).first;
    return found->second;
}

}  // namespace

StreamSource MadeVideo(const std::string& name, const std::string& codec, int width, int height,
                       const std::string& extra) {
    fixtures::VideoClip video;
    video.codec = codec;
    video.width = width;
    video.height = height;
    video.extra = extra;
    return {name, fixtures::Clip{video, std::nullopt}, AVMEDIA_TYPE_VIDEO};
}

StreamSource MadeAudio(const std::string& name, const std::string& codec, int sampleRate, int channels) {
    fixtures::AudioClip audio;
    audio.codec = codec;
    audio.sampleRate = sampleRate;
    audio.channels = channels;
    return {name, fixtures::Clip{std::nullopt, audio}, AVMEDIA_TYPE_AUDIO};
}

StreamSource SharedStream(const std::string& name, AVMediaType kind, AVCodecID codec, std::size_t maxPackets) {
    return {name, std::nullopt, kind, codec, maxPackets};
}

std::filesystem::path PathOf(const StreamSource& source) {
    return source.clip ? MadeFile(source.name, *source.clip) : fixtures::SharedMedia(source.name);
}

std::optional<DemuxedStream> Open(const StreamSource& source, std::string& why) {
    // Damaged and odd streams make libavcodec talk a lot; failures show anyway.
    av_log_set_level(AV_LOG_FATAL);
    const std::filesystem::path path = PathOf(source);
    if (path.empty()) {
        why = source.clip ? "ffmpeg could not make " + source.name
                          : source.name + " is not in the shared sample folder ($QEL_SHARED_DIR/media)";
        return std::nullopt;
    }
    std::optional<DemuxedStream> stream = Demux(path, source.kind, source.maxPackets, source.codec);
    // A stream without packets counts as a failure, so what Open returns has at least one.
    if (!stream || stream->packets.empty()) {
        why = "no packets of the stream in " + path.string();
        return std::nullopt;
    }
    return stream;
}
