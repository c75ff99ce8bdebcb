// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Where a decoder thread's outputs go: each picture or block copied out of
// the plug-in's storage into the queue of its kind, tagged with the serial
// the decoder is working for. Waits while the queue is full.
#pragma once

#include <atomic>

#include "tools/qel-decode/decoded_output.h"
#include "tools/qel-play/bounded_queue.h"
#include "tools/qel-play/media_items.h"

class FrameQueueSink : public OutputSink {
public:
    // One of the two queues; the other is null.
    FrameQueueSink(BoundedQueue<VideoFrame>* pictures, BoundedQueue<AudioChunk>* audio)
        : m_pictures(pictures), m_audio(audio) {}

    void SetSerial(int serial) { m_serial = serial; }
    int Serial() const { return m_serial; }
    void OnPicture(const Picture& picture) override;
    void OnAudio(const AudioBlock& block) override;
    // Queues the end mark of the current serial.
    void End();
    // How many pictures or blocks were queued, over every serial.
    long long Delivered() const { return m_delivered.load(); }

private:
    BoundedQueue<VideoFrame>* m_pictures;
    BoundedQueue<AudioChunk>* m_audio;
    int m_serial = 0;
    std::atomic<long long> m_delivered{0};
};
