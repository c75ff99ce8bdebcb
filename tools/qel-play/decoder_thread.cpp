// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/decoder_thread.h"

#include <cstdio>
#include <exception>

#include "tools/qel-decode/console_text.h"
#include "tools/qel-decode/host_messages.h"
#include "tools/qel-play/thread_com.h"

// Run() pops items in queue order and hands them to Decode(), which calls the decoder and lets it
// write to the sink. The two failure flags need no lock, as only this thread uses them once it
// runs. m_thread is the last member, so everything Run() reads is set up before the thread starts.
DecoderThread::DecoderThread(OpenedStream& stream, BoundedQueue<PacketItem>& packets, FrameQueueSink& sink,
                             const std::atomic<int>& latestSerial)
    : m_stream(stream), m_packets(packets), m_sink(sink), m_latestSerial(latestSerial), m_thread([this] { Run(); }) {}

DecoderThread::~DecoderThread() { m_thread.join(); }

void DecoderThread::Decode(PacketItem& item) {
    // A failed decoder is not called again, but its items are still popped, so that the demuxer is
    // not left waiting on a full queue.
    if (m_failed) {
        // The stream stays ended in every later serial.
        if (item.kind == PacketItem::Kind::Flush) {
            // The serial is set first, so that the end mark carries the new one.
            m_sink.SetSerial(item.serial);
            m_sink.End();
        }
        return;
    }
    try {
        if (item.kind == PacketItem::Kind::Flush) {
            m_stream.decoder->Flush();
            m_sink.SetSerial(item.serial);
        } else if (item.kind == PacketItem::Kind::End) {
            // Output that is ready goes into the queue ahead of the end mark, or it would come
            // after the end.
            m_stream.decoder->FetchReady(m_sink);
            m_sink.End();
        } else if (!m_stream.decoder->Decode(item.packet.get(), item.timestamp, m_sink) && !m_refusalReported) {
            PrintText(stderr, "qel-play: %s\n", RefusedPacketLine(m_stream.index).c_str());
            m_refusalReported = true;
        }
    } catch (const std::exception& error) {
        PrintText(stderr, "qel-play: stream %d: %s; its playback ends\n", m_stream.index, error.what());
        m_failed = true;
        m_sink.End();
    }
}

void DecoderThread::Run() {
    try {
        const ThreadCom com;
        PacketItem item;
        // Pop() returns false only after an abort, which ends the thread. With the latest serial
        // at 4, a packet of serial 3 is skipped, but a flush mark of serial 3 is still carried
        // out.
        while (m_packets.Pop(item)) {
            // Packets queued before the latest seek reached the demuxer.
            if (item.kind != PacketItem::Kind::Flush && item.serial != m_latestSerial.load()) continue;
            Decode(item);
        }
    } catch (const std::exception& error) {
        PrintText(stderr, "qel-play: stream %d: %s; its playback ends\n", m_stream.index, error.what());
        m_sink.End();
    }
}
