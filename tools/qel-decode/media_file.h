// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A container opened with libavformat: its streams, its packets in file
// order, and seeking.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

class MediaFile {
public:
    // Throws std::runtime_error with a one-line reason (missing file,
    // unreadable file, no streams).
    explicit MediaFile(const std::string& path);
    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    int StreamCount() const { return static_cast<int>(m_format->nb_streams); }
    const AVStream& Stream(int index) const { return *m_format->streams[index]; }
    // The first stream of `type`, leaving out cover pictures.
    std::optional<int> FirstStreamOf(AVMediaType type) const;
    // Seconds of media in the file, or 0 when the container does not tell.
    double DurationSeconds() const;

    // Reads the next packet into `packet` (which is unreferenced first).
    // Returns false at the end of the file; a read error also ends the file,
    // and then ReadError() tells why.
    bool Read(AVPacket* packet);
    const std::string& ReadError() const { return m_readError; }

    // Moves to the key picture at or before `seconds`. Throws when the
    // container cannot seek.
    void Seek(double seconds);

private:
    AVFormatContext* m_format = nullptr;
    std::string m_path;
    std::string m_readError;
};

// The packet's presentation time (its decoding time when the container gives
// none) in 100-ns units, or -1 when it has neither.
std::int64_t PacketTime100ns(const AVPacket& packet, AVRational timeBase);

// libavformat's text for an error code.
std::string AvErrorText(int error);
