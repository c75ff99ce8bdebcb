// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The selected streams whose decoders could be set up: each with the
// description its decoder was made from, which the outputs are laid out by.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/qel-decode/media_file.h"
#include "tools/qel-decode/plugin_decoder.h"
#include "tools/qel-decode/plugin_library.h"
#include "tools/qel-decode/stream_choice.h"
#include "tools/qel-decode/stream_description.h"

struct OpenedStream {
    int index = 0;
    const DecoderInfo* descriptor = nullptr;
    StreamDescription description;
    std::unique_ptr<PluginDecoder> decoder;
};

struct OpenedStreams {
    std::optional<OpenedStream> video;
    std::optional<OpenedStream> audio;
    // One line for each stream left out, for the program to print.
    std::vector<std::string> leftOut;
};

// Surveys the file, selects its streams by `choice` (stream_selection.h) and
// opens a decoder for each selected stream. A stream whose decoder cannot be
// set up (a declared size or rate it refuses, a VC-1 or MPEG-4 part 2 stream
// whose sequence headers are neither in the container nor among the survey's
// packets) is left out with a line in `leftOut`, as are the selection's
// skipped streams; a stream the command line asked for ends the run instead.
// Throws std::runtime_error when nothing is left.
OpenedStreams OpenStreams(const MediaFile& file, const StreamChoice& choice, const PluginLibrary& plugin);
