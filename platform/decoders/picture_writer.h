// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Writes decoded pictures into a caller's memory in one output layout:
//   YV12  the Y plane (w bytes a row), then Cr, then Cb ((w + 1) / 2 bytes a
//         row, (h + 1) / 2 rows), tightly packed; I420 the same with Cb
//         before Cr; NV12 the Y plane, then rows of (w + 1) / 2 Cb Cr pairs;
//   YUY2  top-down rows of 4 * ((w + 1) / 2) bytes, Y0 Cb Y1 Cr per pixel
//         pair, each row taking the chroma row of its 2x2 group; an odd width
//         ends with a pair of its own whose second luma repeats the first;
//         UYVY (Cb Y0 Cr Y1) and YVYU (Y0 Cr Y1 Cb) likewise;
//   RGB   bottom-up rows, each padded with zeros to 4 bytes: RGB32 B G R and
//         an unused byte, RGB24 B G R, RGB565 and RGB555 16-bit little-endian
//         words (blue in the low bits).
// 4:2:0 pictures of the negotiated size are copied as they are; RGB, any
// other pixel format or size goes through libswscale (cached between
// pictures).
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include "platform/decoders/output_types.h"
#include "platform/decoders/scaler_flags.h"

namespace decoders {

class PictureWriter {
public:
    PictureWriter() = default;
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;
    ~PictureWriter();

    // width and height are positive and their written size fits in 32 bits.
    void Configure(PictureLayout layout, std::int32_t width, std::int32_t height);

    // Bytes of one written picture.
    std::size_t Size() const { return m_size; }

    // Writes exactly Size() bytes at destination; false (nothing written)
    // when the picture cannot be converted.
    bool Write(const AVFrame& picture, std::uint8_t* destination);

private:
    // The picture at the negotiated size in the given pixel format: the
    // picture itself when it already is, else the scratch picture.
    const AVFrame* Converted(const AVFrame& picture, int pixelFormat);

    PictureLayout m_layout = PictureLayout::Yv12;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::size_t m_size = 0;
    SwsContext* m_scaler = nullptr;
    AVFrame* m_scratch = nullptr;
};

}  // namespace decoders
