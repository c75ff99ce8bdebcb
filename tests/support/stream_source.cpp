// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/support/stream_source.h"

extern "C" {
#include <libavutil/log.h>
}

// Describes test streams and opens them as packets. MadeVideo and MadeAudio fill one half of a
// fixtures::Clip and keep the default codec and packet limit, while SharedStream leaves the clip
// unset, which marks the source as shared. Open turns either sort into a path through PathOf and
// demuxes it.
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
    // A demux that gives no packets counts as a failure too, so a caller that gets a stream can
    // rely on a first packet.
    if (!stream || stream->packets.empty()) {
        why = "no packets of the stream in " + path.string();
        return std::nullopt;
    }
    return stream;
}
