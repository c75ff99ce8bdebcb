// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Decodes a demuxed stream straight with libavcodec, as the decoder objects
// are expected to (one thread, timestamps in 100-ns units, failed packets
// skipped, draining at the end only when asked) but with the container's
// presentation and decoding times where a host gives only one, and lays the
// results out the way a decoder object writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/demuxed_stream.h"

enum class Layout { Yv12, Yuy2, Rgb24, Nv12, I420, Uyvy, Yvyu, Rgb32, Rgb565, Rgb555 };

// Whether the decoder gives what it holds at the end of the stream, as after
// a decoder object's Discontinuity.
enum class Drain { No, AtEnd };

struct DecodedPicture {
    std::vector<std::uint8_t> bytes;
    std::int64_t timestamp = -1;
};

struct DecodedPcm {
    std::vector<std::int16_t> samples;  // interleaved
    std::vector<std::uint8_t> Bytes() const;  // the samples as a decoder object writes them
    std::vector<std::int64_t> frameTimestamps;
    std::vector<std::size_t> frameBytes;
};

// Pictures at the stream's size: 4:2:0 pictures are taken as they are, others
// converted with libswscale; NV12, I420 and the packed 4:2:2 layouts are the
// YV12 picture repacked here, the RGB layouts libswscale's BGR24, BGR0,
// RGB565LE or RGB555LE turned bottom-up with rows padded to 4 bytes.
std::vector<DecodedPicture> DecodePicturesDirectly(const DemuxedStream& stream, Layout layout,
                                                   std::size_t firstPacket = 0, Drain drain = Drain::No);

// The same, scaled with libswscale to width x height where the decoded
// pictures have another size.
std::vector<DecodedPicture> DecodePicturesAtSize(const DemuxedStream& stream, Layout layout, int width, int height);

// 16-bit samples converted from the decoder's own sample format here: float
// rounded to nearest and clipped, 32-bit integers shifted down.
DecodedPcm DecodePcmDirectly(const DemuxedStream& stream, std::size_t firstPacket = 0, Drain drain = Drain::No);

// The bytes a picture takes in the layout (YUY2 rows hold whole pixel pairs).
std::size_t PictureBytes(Layout layout, int width, int height);
