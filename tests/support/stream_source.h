// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Where a test stream comes from: a clip made once per test program with
// the ffmpeg command-line tool, or a real file of the shared sample folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/com/com_base.h"
#include "tests/support/demuxed_stream.h"
#include "tests/support/ffmpeg_fixture.h"

struct StreamSource {
    std::string name;                    // file name: of the made clip, or in the shared folder
    std::optional<fixtures::Clip> clip;  // made when set, else shared
    AVMediaType kind = AVMEDIA_TYPE_VIDEO;
    AVCodecID codec = AV_CODEC_ID_NONE;  // picks the stream when a file has several
    std::size_t maxPackets = SIZE_MAX;
};

// 25 pictures of the moving test pattern, or a second of sweeping tone.
StreamSource MadeVideo(const std::string& name, const std::string& codec, int width, int height,
                       const std::string& extra = "");
StreamSource MadeAudio(const std::string& name, const std::string& codec, int sampleRate, int channels);
StreamSource SharedStream(const std::string& name, AVMediaType kind, AVCodecID codec,
                          std::size_t maxPackets = SIZE_MAX);

// The file: the made clip or the shared file; empty when the clip could not
// be made or the shared file is not there. Each platform's test programs
// say where the files are (stream_files_linux.cpp: clips made on first
// use).
std::filesystem::path PathOf(const StreamSource& source);

// The stream's packets; null with a reason in why when the file is missing
// (a shared file not present) or unreadable.
std::optional<DemuxedStream> Open(const StreamSource& source, std::string& why);

// A stream with the catalogue's code or tag and decoder class for it.
struct RoutedStream {
    StreamSource source;
    std::uint32_t codeOrTag;
    CLSID classId;
};
