// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/frame_queue_sink.h"

#include <algorithm>

#include "tools/qel-decode/picture_rows.h"

// Decoded output is copied into items that own their data, stamped with the current serial and
// pushed to the queue of its kind. A full queue makes the calling thread wait in Push(); where a
// queue is null, that kind of output is dropped.
void FrameQueueSink::OnPicture(const Picture& picture) {
    if (m_pictures == nullptr) return;
    VideoFrame frame;
    frame.serial = m_serial;
    frame.timestamp = picture.timestamp;
    frame.width = picture.width;
    frame.height = picture.height;
    // A spare buffer is reused when one is there; otherwise frame.i420 is still empty and the
    // resize allocates it.
    if (m_spare != nullptr) m_spare->TryPop(frame.i420);
    frame.i420.resize(static_cast<std::size_t>(I420Size(picture)));
    std::uint8_t* out = frame.i420.data();
    // copy_n returns the end of what it wrote, so the rows follow one another without gaps.
    ForEachI420Row(picture, [&out](const std::uint8_t* row, int length) { out = std::copy_n(row, length, out); });
    m_pictures->Push(std::move(frame));
}

void FrameQueueSink::OnAudio(const AudioBlock& block) {
    if (m_audio == nullptr) return;
    AudioChunk chunk;
    chunk.serial = m_serial;
    chunk.timestamp = block.timestamp;
    chunk.channels = block.channels;
    chunk.sampleRate = block.sampleRate;
    // A frame holds one sample for each channel: 1024 frames of stereo copy 2048 values.
    chunk.samples.assign(block.samples, block.samples + static_cast<std::ptrdiff_t>(block.frames) * block.channels);
    m_audio->Push(std::move(chunk));
}

void FrameQueueSink::End() {
    if (m_pictures != nullptr) {
        VideoFrame frame;
        frame.serial = m_serial;
        // The mark travels in the same queue as the pictures, so it is taken after those pushed
        // before it.
        frame.end = true;
        m_pictures->Push(std::move(frame));
    }
    if (m_audio != nullptr) {
        AudioChunk chunk;
        chunk.serial = m_serial;
        chunk.end = true;
        m_audio->Push(std::move(chunk));
    }
}
