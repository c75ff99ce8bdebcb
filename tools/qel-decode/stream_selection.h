// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Which streams of a file are decoded, and by which of the plug-in's
// decoders: the first video and the first audio stream the plug-in can decode
// that carry packets, unless the command line names others, each with the catalogue code its codec maps to unless
// --fourcc names another decoder of the same kind.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/qel-decode/media_file.h"
#include "tools/qel-decode/stream_choice.h"
#include "tools/qel-decode/plugin_library.h"
#include "tools/qel-decode/stream_survey.h"

struct SelectedStream {
    int index = 0;
    const DecoderInfo* decoder = nullptr;
    // The command line named the stream or its decoder: a failure to decode
    // it ends the run instead of leaving it out.
    bool requested = false;
};

struct StreamSelection {
    std::optional<SelectedStream> video;
    std::optional<SelectedStream> audio;
    // Streams picked by default that the plug-in cannot decode, one line each.
    std::vector<std::string> skipped;
};

// The line that says a stream is left out: "REASON; video left out".
std::string LeftOutLine(const std::string& reason, const char* kind);
// The error when no stream is left: `head`, then the reason of each left-out line.
std::runtime_error NothingLeft(std::string head, const std::vector<std::string>& leftOut);

// Throws std::runtime_error for a stream named on the command line that is
// missing, of the other kind or not decodable, for a --fourcc the plug-in
// does not know, and when nothing is left to decode.
StreamSelection SelectStreams(const MediaFile& file, const StreamSurvey& survey, const StreamChoice& choice,
                              const PluginLibrary& plugin);
