// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/media_file.h"

#include "platform/com/time_units.h"

// Opens a media file with libavformat, hands out its packets and puts libav's error codes into
// words. The constructor either leaves an open input with at least one stream or throws. Read then
// delivers packets until it returns false, and m_readError tells an early stop from the real end.
// PacketTime100ns brings packet times from their stream's time base to common units.
std::string AvErrorText(int error) {
    // The C libraries word the system's error codes apart (msvcrt's EIO is
    // "I/O error"); those a damaged or missing file meets read the same on
    // every system.
    switch (error) {
        case AVERROR(EIO): return "Input/output error";
        case AVERROR(ENOENT): return "No such file or directory";
        case AVERROR(EACCES): return "Permission denied";
        case AVERROR(EINVAL): return "Invalid argument";
        case AVERROR(ENOMEM): return "Cannot allocate memory";
        default: break;
    }
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

MediaFile::MediaFile(const std::string& path) : m_path(path) {
    int result = avformat_open_input(&m_format, path.c_str(), nullptr, nullptr);
    // Failures to reach the path are worded apart from a file whose content libavformat cannot
    // read.
    if (result == AVERROR(ENOENT) || result == AVERROR(EACCES) || result == AVERROR(EISDIR))
        throw std::runtime_error("cannot open " + path + ": " + AvErrorText(result));
    // avformat_open_input frees its context on failure, so there is nothing to close before
    // throwing.
    if (result < 0) throw std::runtime_error(path + " is not a media file this program can read (" + AvErrorText(result) + ")");
    result = avformat_find_stream_info(m_format, nullptr);
    if (result < 0 || m_format->nb_streams == 0) {
        // The destructor does not run when the constructor throws, so the input is closed here.
        avformat_close_input(&m_format);
        throw std::runtime_error(path + " holds no stream this program can read" +
                                 (result < 0 ? " (" + AvErrorText(result) + ")" : std::string()));
    }
}

MediaFile::~MediaFile() { avformat_close_input(&m_format); }

std::optional<int> MediaFile::FirstStreamOf(AVMediaType type) const {
    for (int index = 0; index < StreamCount(); ++index) {
        const AVStream& stream = Stream(index);
        // Cover art shows up as a video stream of one still picture and must not be taken for the
        // video.
        if (stream.codecpar->codec_type == type && (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) == 0) return index;
    }
    return std::nullopt;
}

double MediaFile::DurationSeconds() const {
    // An unknown duration is negative in libavformat and comes out as 0.
    return m_format->duration > 0 ? static_cast<double>(m_format->duration) / AV_TIME_BASE : 0.0;
}

bool MediaFile::Read(AVPacket* packet) {
    // Releases the previous packet's data, which av_read_frame would overwrite without freeing;
    // anything still pointing into it is invalid from here.
    av_packet_unref(packet);
    const int result = av_read_frame(m_format, packet);
    if (result == 0) return true;
    // Some demuxers (VC-1 test streams) end a complete file with an I/O error
    // at its end: that is the end, not a failure.
    const bool atEnd = result == AVERROR_EOF || (result == AVERROR(EIO) && m_format->pb != nullptr && avio_feof(m_format->pb));
    if (!atEnd) m_readError = AvErrorText(result);
    return false;
}

void MediaFile::Seek(double seconds) {
    const auto target = static_cast<std::int64_t>(seconds * AV_TIME_BASE);
    // Stream -1 makes the target count in AV_TIME_BASE units, so 2.5 s is 2,500,000. With the
    // target also as upper limit, the seek lands at or before it.
    const int result = avformat_seek_file(m_format, -1, INT64_MIN, target, target, 0);
    if (result < 0) throw std::runtime_error("cannot seek " + m_path + " to " + std::to_string(seconds) + " s (" + AvErrorText(result) + ")");
}

std::int64_t PacketTime100ns(const AVPacket& packet, AVRational timeBase) {
    // The decoding time stands in when a packet has no presentation time.
    const std::int64_t time = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    // With a time base of 1/1000, a time of 40 becomes 400,000.
    return time == AV_NOPTS_VALUE ? -1 : av_rescale_q(time, timeBase, {1, kTimeUnitsPerSecond});
}
