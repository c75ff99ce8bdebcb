// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/demuxer_thread.h"

#include <cstdio>
#include <stdexcept>

#include "tools/qel-decode/console_text.h"

// Each pass of Run() takes a pending seek, then reads one packet and pushes it to the route of its
// stream. Seek() and Stop() only leave a request under m_mutex and wake the loop, so the file is
// moved on the loop's own thread, between two reads. At the end of the file or on a read error the
// loop sends end marks and sleeps until the next request.
DemuxerThread::DemuxerThread(MediaFile& file, const OpenedStreams& streams, BoundedQueue<PacketItem>* video,
                             BoundedQueue<PacketItem>* audio)
    : m_file(file) {
    if (video != nullptr && streams.video)
        m_routes[0] = Route{video, streams.video->index, file.Stream(streams.video->index).time_base, true, false};
    if (audio != nullptr && streams.audio)
        m_routes[1] = Route{audio, streams.audio->index, file.Stream(streams.audio->index).time_base, false, false};
    // Started last, once the routes the loop reads are filled in.
    m_thread = std::thread([this] { Run(); });
}

DemuxerThread::~DemuxerThread() {
    Stop();
    m_thread.join();
}

void DemuxerThread::Seek(double seconds, int serial) {
    std::lock_guard lock(m_mutex);
    // A request not yet taken is replaced, so of two quick seeks the earlier may never be carried
    // out.
    m_seek = SeekRequest{seconds, serial};
    m_wake.notify_all();
}

void DemuxerThread::Stop() {
    std::lock_guard lock(m_mutex);
    m_stop = true;
    m_wake.notify_all();
}

std::string DemuxerThread::ReadError() const {
    std::lock_guard lock(m_mutex);
    return m_readError;
}

DemuxerThread::Route* DemuxerThread::RouteOf(int streamIndex) {
    for (Route& route : m_routes)
        if (route.queue != nullptr && route.index == streamIndex) return &route;
    return nullptr;
}

void DemuxerThread::Send(PacketItem::Kind kind) {
    for (Route& route : m_routes) {
        if (route.queue == nullptr) continue;
        PacketItem item;
        item.kind = kind;
        item.serial = m_serial;
        route.queue->Push(std::move(item));
    }
}

void DemuxerThread::DoSeek(const SeekRequest& request) {
    // Set before the file moves, so that the flush marks carry the new serial even when the seek
    // fails.
    m_serial = request.serial;
    try {
        m_file.Seek(request.seconds);
    } catch (const std::runtime_error& error) {
        // Playback goes on from where the file is.
        PrintText(stderr, "qel-play: %s\n", error.what());
    }
    for (Route& route : m_routes) {
        if (route.queue == nullptr) continue;
        // Emptied before the flush mark is queued, or the mark would be dropped with the old
        // packets.
        route.queue->Clear();
        route.waitingForKey = route.video;
    }
    Send(PacketItem::Kind::Flush);
}

void DemuxerThread::Run() {
    bool atEnd = false;
    for (;;) {
        std::optional<SeekRequest> seek;
        {
            std::unique_lock lock(m_mutex);
            // Only a loop at its end sleeps here; while there is more to read it looks for a
            // request and goes on.
            if (atEnd) m_wake.wait(lock, [this] { return m_stop || m_seek.has_value(); });
            if (m_stop) return;
            // The swap takes the request and leaves m_seek empty, so that it is served once.
            seek.swap(m_seek);
        }
        if (seek) {
            DoSeek(*seek);
            atEnd = false;
        }
        libav::PacketHandle packet(av_packet_alloc());
        if (!packet) {
            std::lock_guard lock(m_mutex);
            m_readError = "out of memory";
        } else if (m_file.Read(packet.get())) {
            Route* route = RouteOf(packet->stream_index);
            if (route == nullptr) continue;
            // Counted before the key test, so packets dropped while waiting for a key picture are
            // included.
            ++(route->video ? m_videoPackets : m_audioPackets);
            if (route->waitingForKey) {
                if ((packet->flags & AV_PKT_FLAG_KEY) == 0) continue;
                route->waitingForKey = false;
            }
            PacketItem item;
            item.serial = m_serial;
            // Worked out before the packet is moved into the item, which leaves the handle empty.
            item.timestamp = PacketTime100ns(*packet, route->timeBase);
            item.packet = std::move(packet);
            // Fails only when the queue is aborted, as the player stops.
            if (!route->queue->Push(std::move(item))) return;
            continue;
        } else if (!m_file.ReadError().empty()) {
            std::lock_guard lock(m_mutex);
            m_readError = m_file.ReadError();
        }
        // Reading that fails, or a packet that cannot be allocated, ends the streams just as the
        // end of the file does.
        Send(PacketItem::Kind::End);
        atEnd = true;
    }
}
