// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/decoders/picture_writer.h"

#include <cstring>
#include <optional>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include "platform/com/picture_sizes.h"

namespace decoders {
namespace {

// Planar 4:2:0 in the layout of AV_PIX_FMT_YUV420P (full-range or not).
bool IsPlanar420(int format) { return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P; }

// Source rows may lie further apart than rowBytes, while the written rows follow each other
// without gaps. The signed cast keeps the offset right for a negative stride too, where each row
// lies before the last.
void CopyRows(const std::uint8_t* source, int sourceStride, std::uint8_t* destination, std::size_t rowBytes, int rows) {
    for (int row = 0; row < rows; ++row)
        std::memcpy(destination + row * rowBytes, source + static_cast<std::ptrdiff_t>(row) * sourceStride, rowBytes);
}

// Planar 4:2:0: the Y plane, then the chroma planes in the given order.
void WritePlanar(const AVFrame& picture, int width, int height, int firstChroma, std::uint8_t* destination) {
    const picture_sizes::Planar420 layout = picture_sizes::Planar420Layout(width, height);
    const auto chromaWidth = static_cast<std::size_t>(layout.chromaStride);
    const auto chromaRows = static_cast<int>(layout.chromaRows);
    // Planes 1 and 2 hold Cb and Cr, so 3 minus one gives the other: 2 leads to 1 for YV12, 1
    // leads to 2 for I420.
    const int secondChroma = 3 - firstChroma;
    CopyRows(picture.data[0], picture.linesize[0], destination, width, height);
    CopyRows(picture.data[firstChroma], picture.linesize[firstChroma], destination + layout.firstChromaOffset,
             chromaWidth, chromaRows);
    CopyRows(picture.data[secondChroma], picture.linesize[secondChroma], destination + layout.secondChromaOffset,
             chromaWidth, chromaRows);
}

// The Y plane, then one plane of Cb Cr pairs.
void WriteNv12(const AVFrame& picture, int width, int height, std::uint8_t* destination) {
    const picture_sizes::Planar420 layout = picture_sizes::Planar420Layout(width, height);
    const auto chromaWidth = static_cast<int>(layout.chromaStride);
    CopyRows(picture.data[0], picture.linesize[0], destination, width, height);
    // This pointer runs on from row to row and is not set anew, so the rows of pairs lie tightly
    // packed: a width of 5 has 3 pairs, 6 bytes a row.
    std::uint8_t* out = destination + layout.firstChromaOffset;
    for (int row = 0; row < layout.chromaRows; ++row) {
        const std::uint8_t* cb = picture.data[1] + static_cast<std::ptrdiff_t>(row) * picture.linesize[1];
        const std::uint8_t* cr = picture.data[2] + static_cast<std::ptrdiff_t>(row) * picture.linesize[2];
        for (int x = 0; x < chromaWidth; ++x, out += 2) {
            out[0] = cb[x];
            out[1] = cr[x];
        }
    }
}

// Packed 4:2:2 with the bytes of a pixel pair at these positions.
struct PairOrder {
    int y0, cb, y1, cr;
};
// Each number is the place of that byte within the 4 bytes of a pair: in kUyvyOrder cb is 0 and y0
// is 1, so Cb comes first.
inline constexpr PairOrder kYuy2Order = {0, 1, 2, 3};
inline constexpr PairOrder kUyvyOrder = {1, 0, 3, 2};
inline constexpr PairOrder kYvyuOrder = {0, 3, 2, 1};

template <const PairOrder& Order>
void WritePacked422(const AVFrame& picture, int width, int height, std::uint8_t* destination) {
    const int pairs = static_cast<int>(picture_sizes::HalfUp(width));
    const auto stride = static_cast<std::size_t>(picture_sizes::Packed422Stride(width));
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* luma = picture.data[0] + static_cast<std::ptrdiff_t>(row) * picture.linesize[0];
        // Two luma rows share one chroma row: rows 0 and 1 read chroma row 0, and in a picture 5
        // rows high the last, row 4, reads chroma row 2 alone.
        const std::uint8_t* cb = picture.data[1] + static_cast<std::ptrdiff_t>(row / 2) * picture.linesize[1];
        const std::uint8_t* cr = picture.data[2] + static_cast<std::ptrdiff_t>(row / 2) * picture.linesize[2];
        std::uint8_t* out = destination + static_cast<std::size_t>(row) * stride;
        for (int pair = 0; pair < pairs; ++pair) {
            const int x = 2 * pair;
            out[4 * pair + Order.y0] = luma[x];
            out[4 * pair + Order.cb] = cb[pair];
            // An odd width has no second luma in its last pair: at width 5, pair 2 has x = 4, and
            // 5 is out of range, so luma 4 is taken twice.
            out[4 * pair + Order.y1] = luma[x + 1 < width ? x + 1 : x];
            out[4 * pair + Order.cr] = cr[pair];
        }
    }
}

void WriteRgbBottomUp(const AVFrame& picture, int width, int height, int bytesPerPixel, std::uint8_t* destination) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    const auto stride = static_cast<std::size_t>(picture_sizes::BitmapStride(8 * bytesPerPixel, width));
    for (int row = 0; row < height; ++row) {
        // The first source row lands in the last destination row: with a height of 4, row 0 goes
        // to 3 * stride.
        std::uint8_t* out = destination + (height - 1 - row) * stride;
        std::memcpy(out, picture.data[0] + static_cast<std::ptrdiff_t>(row) * picture.linesize[0], rowBytes);
        // Clearing the padding leaves nothing of the destination's old contents in the picture: 5
        // pixels of 3 bytes fill 15 of 16, so one byte is cleared.
        std::memset(out + rowBytes, 0, stride - rowBytes);
    }
}

// The pixel format libswscale makes for a packed RGB layout, and its size.
struct RgbFormat {
    AVPixelFormat pixelFormat;
    int bytesPerPixel;
};

std::optional<RgbFormat> RgbFormatOf(PictureLayout layout) {
    switch (layout) {
        case PictureLayout::Rgb32: return RgbFormat{AV_PIX_FMT_BGR0, 4};
        case PictureLayout::Rgb24: return RgbFormat{AV_PIX_FMT_BGR24, 3};
        case PictureLayout::Rgb565: return RgbFormat{AV_PIX_FMT_RGB565LE, 2};
        case PictureLayout::Rgb555: return RgbFormat{AV_PIX_FMT_RGB555LE, 2};
        default: return std::nullopt;
    }
}

}  // namespace

PictureWriter::~PictureWriter() {
    sws_freeContext(m_scaler);
    av_frame_free(&m_scratch);
}

void PictureWriter::Configure(PictureLayout layout, std::int32_t width, std::int32_t height) {
    m_layout = layout;
    m_width = width;
    m_height = height;
    m_size = static_cast<std::size_t>(WrittenPictureSize(layout, width, height));
    // Converted checks only the pixel format of a scratch picture it finds, so one of the old size
    // must not survive. The scaler may stay, as libswscale compares its sizes on each use.
    av_frame_free(&m_scratch);
}

const AVFrame* PictureWriter::Converted(const AVFrame& picture, int pixelFormat) {
    const bool planarWanted = pixelFormat == AV_PIX_FMT_YUV420P;
    // Full-range 4:2:0 has the same planes as the limited one, so it is copied without a change of
    // range.
    if (picture.width == m_width && picture.height == m_height &&
        (picture.format == pixelFormat || (planarWanted && IsPlanar420(picture.format))))
        return &picture;
    if (m_scratch == nullptr || m_scratch->format != pixelFormat) {
        av_frame_free(&m_scratch);
        m_scratch = av_frame_alloc();
        if (m_scratch == nullptr) return nullptr;
        m_scratch->format = pixelFormat;
        m_scratch->width = m_width;
        m_scratch->height = m_height;
        if (av_frame_get_buffer(m_scratch, 0) < 0) {
            // Without this the next call would find a scratch picture of the right format but with
            // no buffers, and scale into it.
            av_frame_free(&m_scratch);
            return nullptr;
        }
    }
    // Hands back the same context while sizes and formats match; otherwise the old one is freed
    // and replaced, so the result must be stored even when it is null.
    m_scaler = sws_getCachedContext(m_scaler, picture.width, picture.height, static_cast<AVPixelFormat>(picture.format),
                                    m_width, m_height, static_cast<AVPixelFormat>(pixelFormat), kScalerFlags, nullptr,
                                    nullptr, nullptr);
    if (m_scaler == nullptr) return nullptr;
    // libswscale returns the rows it made, so anything but the full height is a failure.
    if (sws_scale(m_scaler, picture.data, picture.linesize, 0, picture.height, m_scratch->data, m_scratch->linesize) !=
        m_height)
        return nullptr;
    // Valid only until the next conversion or Configure, which may overwrite or free it.
    return m_scratch;
}

bool PictureWriter::Write(const AVFrame& picture, std::uint8_t* destination) {
    if (picture.width <= 0 || picture.height <= 0 || picture.data[0] == nullptr) return false;
    const std::optional<RgbFormat> rgb = RgbFormatOf(m_layout);
    // Conversion comes before any writing, so a failure here leaves the destination untouched. The
    // layouts other than RGB start from planar 4:2:0, whatever the decoder gave.
    const AVFrame* source = Converted(picture, rgb ? rgb->pixelFormat : AV_PIX_FMT_YUV420P);
    if (source == nullptr) return false;
    if (rgb) {
        WriteRgbBottomUp(*source, m_width, m_height, rgb->bytesPerPixel, destination);
        return true;
    }
    switch (m_layout) {
        case PictureLayout::Nv12: WriteNv12(*source, m_width, m_height, destination); break;
        case PictureLayout::Yv12: WritePlanar(*source, m_width, m_height, 2, destination); break;
        case PictureLayout::I420: WritePlanar(*source, m_width, m_height, 1, destination); break;
        case PictureLayout::Yuy2: WritePacked422<kYuy2Order>(*source, m_width, m_height, destination); break;
        case PictureLayout::Uyvy: WritePacked422<kUyvyOrder>(*source, m_width, m_height, destination); break;
        case PictureLayout::Yvyu: WritePacked422<kYvyuOrder>(*source, m_width, m_height, destination); break;
        default: return false;
    }
    return true;
}

}  // namespace decoders
