// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The thread of one decoder: the only thread that calls the decoder while it
// runs. It takes the demuxer's packets and marks from its queue: packets go
// through the host loop, a flush mark flushes the decoder (pfnFlush) and
// starts the mark's serial, an end mark fetches what is ready and passes the
// end on. Packets of a serial older than the latest are skipped. A decoder
// that fails (throws) ends its stream; the other stream goes on.
#pragma once

#include <atomic>
#include <thread>

#include "tools/qel-decode/opened_streams.h"
#include "tools/qel-play/bounded_queue.h"
#include "tools/qel-play/frame_queue_sink.h"
#include "tools/qel-play/media_items.h"

class DecoderThread {
public:
    // `latestSerial` is the serial the player last started. Everything passed
    // must outlive the thread.
    DecoderThread(OpenedStream& stream, BoundedQueue<PacketItem>& packets, FrameQueueSink& sink,
                  const std::atomic<int>& latestSerial);
    // Joins the thread: the packet queue must be aborted first.
    ~DecoderThread();
    DecoderThread(const DecoderThread&) = delete;
    DecoderThread& operator=(const DecoderThread&) = delete;

private:
    void Run();
    void Decode(PacketItem& item);

    OpenedStream& m_stream;
    BoundedQueue<PacketItem>& m_packets;
    FrameQueueSink& m_sink;
    const std::atomic<int>& m_latestSerial;
    bool m_failed = false;
    bool m_refusalReported = false;
    std::thread m_thread;
};
