// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/decode_file.h"

#include <cstdio>
#include <stdexcept>

#include "tools/qel-decode/console_text.h"
#include "tools/qel-decode/decode_outputs.h"
#include "tools/qel-decode/host_messages.h"
#include "tools/qel-decode/media_file.h"
#include "tools/qel-decode/opened_streams.h"
#include "tools/qel-decode/packet_pump.h"

// The lines about left-out streams are printed before the outputs are made, so they are seen even
// when making an output throws.
void DecodeFile(const PluginLibrary& plugin, const Options& options) {
    MediaFile file(options.input);
    OpenedStreams streams = OpenStreams(file, options, plugin);
    for (const std::string& line : streams.leftOut) PrintText(stderr, "qel-decode: %s\n", line.c_str());
    DecodeOutputs outputs(file, streams, options);
    PacketPump pump(file, streams);
    // The seek has to come before Run, which does the reading.
    if (options.seekSeconds) pump.Seek(*options.seekSeconds);
    const double wallSeconds = pump.Run(outputs);

    // A run that decoded nothing fails, and its outputs, never committed, go.
    const std::vector<std::string> silent = pump.SilentStreams(outputs.Summary());
    // The silent streams' lines are part of this message, so they are printed separately only when
    // the run goes on.
    if (!outputs.Summary().DecodedAnything()) throw std::runtime_error(NothingDecodedLine(options.input, silent, file.ReadError()));
    for (const std::string& line : silent) PrintText(stderr, "qel-decode: %s\n", line.c_str());
    // A read error after something was decoded is only reported; the outputs are still finished.
    if (!file.ReadError().empty()) PrintText(stderr, "qel-decode: %s\n", ReadStopLine(options.input, file.ReadError()).c_str());
    // If an output fails here, the exception leaves before the summary is printed.
    outputs.Finish();
    outputs.Summary().Print(wallSeconds);
}
