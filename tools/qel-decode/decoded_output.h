// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What a decoder delivers, as the host's outputs see it: views into the
// plug-in's storage, valid only during the call that passes them.
#pragma once

#include <cstdint>

// One picture at 4:2:0: chroma planes of (width + 1) / 2 by (height + 1) / 2.
struct Picture {
    int width = 0;
    int height = 0;
    const std::uint8_t* y = nullptr;
    const std::uint8_t* cb = nullptr;
    const std::uint8_t* cr = nullptr;
    int strideY = 0;
    int strideCb = 0;
    int strideCr = 0;
    std::int64_t timestamp = -1;  // 100-ns units, -1 when absent
};

inline int ChromaWidth(const Picture& picture) { return (picture.width + 1) / 2; }
inline int ChromaHeight(const Picture& picture) { return (picture.height + 1) / 2; }
// Bytes of the picture laid out as I420 without padding.
inline int I420Size(const Picture& picture) {
    return picture.width * picture.height + 2 * ChromaWidth(picture) * ChromaHeight(picture);
}

// One block of interleaved signed 16-bit PCM.
struct AudioBlock {
    const std::int16_t* samples = nullptr;
    int frames = 0;  // samples per channel
    int channels = 0;
    int sampleRate = 0;
    std::int64_t timestamp = -1;  // 100-ns units
    std::int64_t duration = 0;  // 100-ns units
};

inline int ByteSize(const AudioBlock& block) { return block.frames * block.channels * 2; }

// Receives the decoded pictures and blocks in the order they come.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual void OnPicture(const Picture&) {}
    virtual void OnAudio(const AudioBlock&) {}
    // Called once after the last output; writes and publishes what remains.
    virtual void Finish() {}
};
