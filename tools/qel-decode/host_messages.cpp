// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/host_messages.h"

// Builds the messages about incomplete runs as strings without a line end, leaving the printing to
// the caller. NothingDecodedLine joins stream lines it is given and words a read error through
// ReadStopLine.
std::string RefusedPacketLine(int streamIndex) {
    return "stream " + std::to_string(streamIndex) + ": the decoder refuses a packet and gives no output; dropping such packets";
}

std::string SilentStreamLine(int streamIndex, bool video, std::int64_t packets) {
    const std::string stream = "stream " + std::to_string(streamIndex) + " gave no " + (video ? "pictures" : "audio");
    // Zero packets points to the file, a positive count to the decoding: "stream 1 gave no
    // pictures from its 12 packets".
    return packets == 0 ? stream + ": the file holds no packet of it" : stream + " from its " + std::to_string(packets) + " packets";
}

std::string ReadStopLine(const std::string& input, const std::string& readError) {
    return "reading " + input + " stopped early: " + readError;
}

std::string NothingDecodedLine(const std::string& input, const std::vector<std::string>& silent, const std::string& readError) {
    std::string line = "nothing could be decoded from " + input;
    for (const std::string& stream : silent) line += "; " + stream;
    // The bracketed part appears only when there is a read error.
    return readError.empty() ? line : line + " (" + ReadStopLine(input, readError) + ")";
}
