// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/decode_file.h"

#include <cstdio>
#include <stdexcept>

#include "tools/qel-decode/console_text.h"
#include "tools/qel-decode/decode_outputs.h"
#include "tools/qel-decode/media_file.h"
#include "tools/qel-decode/opened_streams.h"
#include "tools/qel-decode/packet_pump.h"
#include "tools/qel-decode/stream_selection.h"
#include "tools/qel-decode/stream_survey.h"

void DecodeFile(const PluginLibrary& plugin, const Options& options) {
    MediaFile file(options.input);
    // The decoders are opened first and the outputs follow what is left.
    const StreamSurvey survey(options.input);
    OpenedStreams streams = OpenDecoders(file, survey, SelectStreams(file, survey, options, plugin), options.input);
    DecodeOutputs outputs(file, streams, options);
    PacketPump pump(file, streams);
    if (options.seekSeconds) pump.Seek(*options.seekSeconds);
    const double wallSeconds = pump.Run(outputs);

    // A run that decoded nothing fails, and its outputs, never committed, go.
    const std::string readStop = file.ReadError().empty() ? "" : "reading " + options.input + " stopped early: " + file.ReadError();
    const std::vector<std::string> silent = pump.SilentStreams(outputs.Summary());
    if (!outputs.Summary().DecodedAnything()) {
        std::string reason = "nothing could be decoded from " + options.input;
        for (const std::string& line : silent) reason += "; " + line;
        throw std::runtime_error(reason + (readStop.empty() ? "" : " (" + readStop + ")"));
    }
    for (const std::string& line : silent) PrintText(stderr, "qel-decode: %s\n", line.c_str());
    if (!readStop.empty()) PrintText(stderr, "qel-decode: %s\n", readStop.c_str());
    outputs.Finish();
    outputs.Summary().Print(wallSeconds);
}
