// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Where a decoder thread's outputs go: each picture or block copied out of
// the plug-in's storage into the queue of its kind, tagged with the serial
// the decoder is working for. Waits while the queue is full. Pictures are
// copied into buffers the player gives back once shown, when there are any:
// a fresh buffer of a large picture costs the system its pages each time.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/qel-decode/decoded_output.h"
#include "tools/qel-play/bounded_queue.h"
#include "tools/qel-play/media_items.h"

class FrameQueueSink : public OutputSink {
public:
    // One of the two queues; the other is null. `spare` holds the buffers
    // given back, for pictures.
    FrameQueueSink(BoundedQueue<VideoFrame>* pictures, BoundedQueue<std::vector<std::uint8_t>>* spare,
                   BoundedQueue<AudioChunk>* audio)
        : m_pictures(pictures), m_spare(spare), m_audio(audio) {}

    void SetSerial(int serial) { m_serial = serial; }
    void OnPicture(const Picture& picture) override;
    void OnAudio(const AudioBlock& block) override;
    // Queues the end mark of the current serial.
    void End();

private:
    BoundedQueue<VideoFrame>* m_pictures;
    BoundedQueue<std::vector<std::uint8_t>>* m_spare;
    BoundedQueue<AudioChunk>* m_audio;
    int m_serial = 0;
};
