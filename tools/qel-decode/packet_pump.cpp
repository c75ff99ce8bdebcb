// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/packet_pump.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <new>

#include "platform/com/time_units.h"
#include "tools/qel-decode/console_text.h"
#include "tools/qel-decode/host_messages.h"
#include "tools/qel-decode/libav_handles.h"
#include "tools/qel-decode/progress_bar.h"

// Drives decoding: each packet read from the file is matched by stream index to a route, which
// holds the decoder, time base and counters of one opened stream. Routes point into the
// OpenedStreams given here, and the file is held by reference, so both must outlive the pump and
// stay in place. Seek, when wanted, comes before Run, and SilentStreams reads the packet counts
// that Run leaves behind.
PacketPump::PacketPump(MediaFile& file, OpenedStreams& streams) : m_file(file) {
    for (auto* stream : {&streams.video, &streams.audio})
        if (*stream) m_routes.push_back(Route{&**stream, file.Stream((*stream)->index).time_base, stream == &streams.video});
}

void PacketPump::Seek(double seconds) {
    m_file.Seek(seconds);
    // Flushing drops output from before the seek. Only video waits for a key picture; audio is fed
    // from the first packet read.
    for (Route& route : m_routes) {
        route.stream->decoder->Flush();
        route.waitingForKey = route.video;
    }
}

PacketPump::Route* PacketPump::RouteOf(int streamIndex) {
    for (Route& route : m_routes)
        if (route.stream->index == streamIndex) return &route;
    return nullptr;
}

std::vector<std::string> PacketPump::SilentStreams(const DecodeSummary& summary) const {
    std::vector<std::string> lines;
    for (const Route& route : m_routes) {
        if (summary.Delivered(route.video)) continue;
        lines.push_back(SilentStreamLine(route.stream->index, route.video, route.packets));
    }
    return lines;
}

double PacketPump::Run(DecodeOutputs& outputs) {
    ProgressBar progress(m_file.DurationSeconds());
    const auto started = std::chrono::steady_clock::now();
    libav::PacketHandle packet(av_packet_alloc());
    if (!packet) throw std::bad_alloc();
    while (m_file.Read(packet.get())) {
        Route* route = RouteOf(packet->stream_index);
        if (route == nullptr) continue;
        // Counted before the key check, so a stream whose packets were all dropped there still
        // counts as having packets.
        ++route->packets;
        if (route->waitingForKey) {
            if ((packet->flags & AV_PKT_FLAG_KEY) == 0) continue;
            route->waitingForKey = false;
        }
        const std::int64_t timestamp = PacketTime100ns(*packet, route->timeBase);
        // A packet without a time (-1) leaves the bar alone but is still decoded. A time of
        // 25,000,000 units is shown as 2.5 seconds.
        if (timestamp >= 0) progress.Update(static_cast<double>(timestamp) / static_cast<double>(kTimeUnitsPerSecond));
        if (route->stream->decoder->Decode(packet.get(), timestamp, outputs)) continue;
        outputs.Summary().CountRefusedPacket(route->video);
        // Each refusal is counted, but only the first one of a stream is printed. The bar is
        // cleared first so that the message gets a clean line.
        if (!route->refusalReported) {
            progress.Clear();
            PrintText(stderr, "qel-decode: %s\n", RefusedPacketLine(route->stream->index).c_str());
            route->refusalReported = true;
        }
    }
    // Runs after a read error too, so output that is ready by then is not lost.
    for (Route& route : m_routes) route.stream->decoder->FetchReady(outputs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    progress.Clear();
    return seconds;
}
