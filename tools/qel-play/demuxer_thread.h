// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The thread that reads the file's packets in order and queues each for the
// decoder thread of its stream, the others skipped. A seek moves the file to
// the key picture at or before the target, empties the queues and queues a
// flush mark for each decoder; video is then fed from its first key picture.
// At the end of the file it queues an end mark for each and waits for a
// seek or for Stop().
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "tools/qel-decode/media_file.h"
#include "tools/qel-decode/opened_streams.h"
#include "tools/qel-play/bounded_queue.h"
#include "tools/qel-play/media_items.h"

class DemuxerThread {
public:
    // Either queue may be null when its stream is not played. The file and
    // the queues must outlive the thread.
    DemuxerThread(MediaFile& file, const OpenedStreams& streams, BoundedQueue<PacketItem>* video,
                  BoundedQueue<PacketItem>* audio);
    // Stops and joins the thread.
    ~DemuxerThread();
    DemuxerThread(const DemuxerThread&) = delete;
    DemuxerThread& operator=(const DemuxerThread&) = delete;

    // Packets from now on belong to `serial`.
    void Seek(double seconds, int serial);
    // The thread ends at its next step; the queues must be aborted for a
    // thread waiting on one of them.
    void Stop();

    // Packets read of each stream so far, for SilentStreamLine.
    std::int64_t Packets(bool video) const { return video ? m_videoPackets.load() : m_audioPackets.load(); }
    // Why reading stopped before the end of the file; empty when it did not.
    std::string ReadError() const;

private:
    struct SeekRequest {
        double seconds = 0;
        int serial = 0;
    };
    struct Route {
        BoundedQueue<PacketItem>* queue = nullptr;
        int index = -1;
        AVRational timeBase{};
        bool video = false;
        bool waitingForKey = false;
    };

    void Run();
    void DoSeek(const SeekRequest& request);
    void Send(PacketItem::Kind kind);
    Route* RouteOf(int streamIndex);

    MediaFile& m_file;
    Route m_routes[2];
    int m_serial = 0;
    std::atomic<std::int64_t> m_videoPackets{0};
    std::atomic<std::int64_t> m_audioPackets{0};

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<SeekRequest> m_seek;
    bool m_stop = false;
    std::string m_readError;
    std::thread m_thread;
};
