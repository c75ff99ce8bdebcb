// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// StreamInfo records as a host fills them, for the tests on both platforms and
// the fuzz targets: the one place that knows which fields the plug-in reads.
#pragma once

#include <cstdint>

#include "qelwmsdk/host_records.h"

// Every field of a StreamInfo the plug-in reads besides the kind and the code.
// Packed: the fuzz targets read it whole from their input.
#pragma pack(push, 1)
struct StreamFields {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitRate = 0;
    std::uint32_t compression = 0;
    std::uint16_t bitCount = 0;
    double frameRate = 0.0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::int32_t sampleRate = 0;
    std::int32_t channels = 0;
    std::int32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};
#pragma pack(pop)

inline StreamInfo MakeStreamInfo(std::int32_t kind, std::uint32_t fourcc, const StreamFields& fields) {
    StreamInfo stream{};
    stream.kind = kind;
    stream.fourcc = fourcc;
    stream.width = fields.width;
    stream.height = fields.height;
    stream.bitRate = fields.bitRate;
    stream.compression = fields.compression;
    stream.bitCount = fields.bitCount;
    stream.frameRate = fields.frameRate;
    stream.xPelsPerMeter = fields.xPelsPerMeter;
    stream.yPelsPerMeter = fields.yPelsPerMeter;
    stream.sampleRate = fields.sampleRate;
    stream.channels = fields.channels;
    stream.avgBytesPerSec = fields.avgBytesPerSec;
    stream.blockAlign = fields.blockAlign;
    stream.bitsPerSample = fields.bitsPerSample;
    return stream;
}

// A video stream compressed with `fourcc` (also its compression code): 24 bits
// per pixel, 800,000 bits per second, 11 by 22 pixels per meter.
inline StreamInfo VideoStream(std::uint32_t fourcc, std::int32_t width, std::int32_t height, double frameRate = 25.0) {
    return MakeStreamInfo(kStreamKindVideo, fourcc,
                          {.width = width,
                           .height = height,
                           .bitRate = 800000,
                           .compression = fourcc,
                           .bitCount = 24,
                           .frameRate = frameRate,
                           .xPelsPerMeter = 11,
                           .yPelsPerMeter = 22});
}

// An audio stream of `fourcc`: 16 bits per sample, blocks of 2,229 bytes,
// 16,000 bytes per second.
inline StreamInfo AudioStream(std::uint32_t fourcc, std::int32_t sampleRate, std::int32_t channels) {
    return MakeStreamInfo(kStreamKindAudio, fourcc,
                          {.sampleRate = sampleRate,
                           .channels = channels,
                           .avgBytesPerSec = 16000,
                           .blockAlign = 2229,
                           .bitsPerSample = 16});
}
