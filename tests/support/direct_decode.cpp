// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/support/direct_decode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/com/time_units.h"
#include "platform/decoders/scaler_flags.h"
#include "tools/qel-decode/libav_handles.h"

namespace {

// Runs a demuxed stream through libavcodec and lays the frames out as packed pictures or
// interleaved 16-bit samples. One feeding loop serves both: it sends a packet, fetches the frames
// that are ready and passes each to a callback, which must copy what it needs before returning.
// Pictures in a YUV layout are first brought to YV12 and then repacked, so they share the same
// sample values; RGB layouts are converted from the decoded frame directly. Audio is converted
// sample by sample.
constexpr int kMaxFailuresPerReceive = 16;

// Hands every decoded frame to take, as long as the decoder gives frames.
template <typename Take>
void ReceiveFrames(AVCodecContext* context, AVFrame* frame, Take& take) {
    // Only failures count towards the limit, and a good frame does not reset it. It bounds the
    // loop when a decoder keeps returning errors without ever asking for more input.
    for (int failures = 0; failures < kMaxFailuresPerReceive;) {
        const int result = avcodec_receive_frame(context, frame);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) break;
        if (result < 0) {
            ++failures;
            continue;
        }
        take(*frame);
        av_frame_unref(frame);
    }
}

// Feeds every packet from firstPacket on and hands each decoded frame to
// take; with Drain::AtEnd also the frames held at the end of the stream.
template <typename Take>
void DecodeFrames(const DemuxedStream& stream, std::size_t firstPacket, Drain drain, Take take) {
    const AVCodec* codec = avcodec_find_decoder(stream.parameters->codec_id);
    // A null codec is accepted here, so the check below can cover the codec and the context
    // together.
    libav::CodecContextHandle context(avcodec_alloc_context3(codec));
    if (codec == nullptr || !context || avcodec_parameters_to_context(context.get(), stream.parameters.get()) < 0)
        return;
    // Frame threading would hold frames back by several packets and so change which frames are out
    // when the stream ends without a drain.
    context->thread_count = 1;
    // Tells the decoder the unit of the packet times set below, which are already in 100-ns units.
    context->pkt_timebase = {1, kTimeUnitsPerSecond};
    if (avcodec_open2(context.get(), codec, nullptr) < 0) return;
    libav::FrameHandle frame(av_frame_alloc());
    libav::PacketHandle packet(av_packet_alloc());
    for (std::size_t index = firstPacket; index < stream.packets.size(); ++index) {
        const DemuxedPacket& source = stream.packets[index];
        // Allocates the zeroed padding behind the data that libavcodec decoders may read into; the
        // source vector has none.
        if (av_new_packet(packet.get(), static_cast<int>(source.bytes.size())) < 0) return;
        std::memcpy(packet->data, source.bytes.data(), source.bytes.size());
        packet->pts = source.presentationTime;
        packet->dts = source.decodingTime;
        packet->flags = source.keyFrame ? AV_PKT_FLAG_KEY : 0;
        // The result is deliberately left unchecked: a packet the decoder rejects is skipped and
        // decoding goes on with the next.
        avcodec_send_packet(context.get(), packet.get());
        av_packet_unref(packet.get());
        ReceiveFrames(context.get(), frame.get(), take);
    }
    // A null packet puts the decoder into draining mode, after which it gives the frames it held
    // back and then AVERROR_EOF.
    if (drain == Drain::AtEnd && avcodec_send_packet(context.get(), nullptr) >= 0)
        ReceiveFrames(context.get(), frame.get(), take);
}

std::int64_t TimestampOf(const AVFrame& frame) {
    return frame.best_effort_timestamp == AV_NOPTS_VALUE ? -1 : frame.best_effort_timestamp;
}

// The frame in pixelFormat at width x height through libswscale, packed rows.
std::vector<std::uint8_t> Scaled(const AVFrame& frame, AVPixelFormat pixelFormat, int width, int height,
                                 std::uint8_t* planes[4], int strides[4]) {
    // Alignment 1 leaves no gaps between rows. The plane pointers filled in below point into this
    // storage, so they are valid only while the caller keeps the returned vector.
    std::vector<std::uint8_t> storage(av_image_get_buffer_size(pixelFormat, width, height, 1));
    av_image_fill_arrays(planes, strides, storage.data(), pixelFormat, width, height, 1);
    SwsContext* scaler = sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), width,
                                        height, pixelFormat, decoders::kScalerFlags, nullptr, nullptr, nullptr);
    sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
    sws_freeContext(scaler);
    return storage;
}

// Copies only the visible bytes of each row, dropping whatever padding the stride adds.
void AppendRows(const std::uint8_t* source, int stride, int rowBytes, int rows, std::vector<std::uint8_t>& out) {
    for (int row = 0; row < rows; ++row) out.insert(out.end(), source + row * stride, source + row * stride + rowBytes);
}

std::vector<std::uint8_t> Yv12Of(const AVFrame& frame, int width, int height) {
    const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    // Declared outside the branch because the planes may point into it until the rows have been
    // appended.
    std::vector<std::uint8_t> scaled;
    const std::uint8_t* planes[4] = {frame.data[0], frame.data[1], frame.data[2], nullptr};
    int strides[4] = {frame.linesize[0], frame.linesize[1], frame.linesize[2], 0};
    // YUVJ420P has the same plane arrangement and differs only in its value range, so its samples
    // are taken over unconverted.
    const bool planar = frame.format == AV_PIX_FMT_YUV420P || frame.format == AV_PIX_FMT_YUVJ420P;
    if (!planar || frame.width != width || frame.height != height) {
        std::uint8_t* converted[4];
        scaled = Scaled(frame, AV_PIX_FMT_YUV420P, width, height, converted, strides);
        std::copy(converted, converted + 4, planes);
    }
    std::vector<std::uint8_t> out;
    AppendRows(planes[0], strides[0], width, height, out);
    // YV12 stores Cr before Cb, while libavcodec has Cb in plane 1 and Cr in plane 2, hence the
    // swapped order.
    AppendRows(planes[2], strides[2], chromaWidth, chromaHeight, out);
    AppendRows(planes[1], strides[1], chromaWidth, chromaHeight, out);
    return out;
}

// The YV12 picture's planes.
struct Yv12Planes {
    const std::uint8_t* luma;
    const std::uint8_t* cr;
    const std::uint8_t* cb;
    int chromaWidth;
    int chromaHeight;
};

// Finds the planes by offset, which relies on packed rows and chroma sizes rounded up. At 5x3 the
// chroma planes are 3x2: luma starts at 0, Cr at 15, Cb at 21, and the picture ends at 27. The
// pointers borrow from the vector passed in.
Yv12Planes PlanesOf(const std::vector<std::uint8_t>& yv12, int width, int height) {
    const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    const std::uint8_t* cr = yv12.data() + width * height;
    return {yv12.data(), cr, cr + chromaWidth * chromaHeight, chromaWidth, chromaHeight};
}

std::vector<std::uint8_t> I420Of(const std::vector<std::uint8_t>& yv12, int width, int height) {
    const Yv12Planes planes = PlanesOf(yv12, width, height);
    const std::size_t chromaSize = static_cast<std::size_t>(planes.chromaWidth) * planes.chromaHeight;
    std::vector<std::uint8_t> out(planes.luma, planes.luma + width * height);
    out.insert(out.end(), planes.cb, planes.cb + chromaSize);
    out.insert(out.end(), planes.cr, planes.cr + chromaSize);
    return out;
}

std::vector<std::uint8_t> Nv12Of(const std::vector<std::uint8_t>& yv12, int width, int height) {
    const Yv12Planes planes = PlanesOf(yv12, width, height);
    std::vector<std::uint8_t> out(planes.luma, planes.luma + width * height);
    for (int i = 0; i < planes.chromaWidth * planes.chromaHeight; ++i) {
        out.push_back(planes.cb[i]);
        out.push_back(planes.cr[i]);
    }
    return out;
}

// Each pixel pair's four bytes in the layout's order, from Y0, Cb, Y1, Cr.
std::vector<std::uint8_t> Packed422Of(const std::vector<std::uint8_t>& yv12, int width, int height,
                                      const int (&order)[4]) {
    const Yv12Planes planes = PlanesOf(yv12, width, height);
    std::vector<std::uint8_t> out(PictureBytes(Layout::Yuy2, width, height));
    std::uint8_t* pair = out.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 2, pair += 4) {
            // Two picture lines share one chroma line, without interpolation. At width 6, x = 4
            // and y = 3 give 1 * 3 + 2 = 5.
            const int chroma = (y / 2) * planes.chromaWidth + x / 2;
            // With an odd width the last pair has only one pixel, so its luma is repeated: at
            // width 5, x = 4 uses column 4 twice.
            const std::uint8_t values[4] = {planes.luma[y * width + x], planes.cb[chroma],
                                            planes.luma[y * width + std::min(x + 1, width - 1)], planes.cr[chroma]};
            // The order gives the destination of each value, not its source: {1, 0, 3, 2} puts Y0
            // at byte 1 and Cb at byte 0, giving Cb, Y0, Cr, Y1.
            for (int i = 0; i < 4; ++i) pair[order[i]] = values[i];
        }
    }
    return out;
}

std::vector<std::uint8_t> BottomUpRgbOf(const AVFrame& frame, int width, int height, AVPixelFormat pixelFormat,
                                        int bytesPerPixel) {
    std::uint8_t* planes[4];
    int strides[4];
    const std::vector<std::uint8_t> rgb = Scaled(frame, pixelFormat, width, height, planes, strides);
    // Rounds the row up to a multiple of 4 bytes: 5 pixels of 3 bytes take 15, padded to 16. The
    // buffer is zero-filled, so the padding bytes have a fixed value and can be compared.
    const int rowBytes = bytesPerPixel * width, paddedRow = (rowBytes + 3) & ~3;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(paddedRow) * height, 0);
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + (height - 1 - y) * paddedRow, planes[0] + y * strides[0], rowBytes);
    return out;
}

std::vector<std::uint8_t> PictureOf(const AVFrame& frame, Layout layout, int width, int height) {
    constexpr int kYuy2[4] = {0, 1, 2, 3}, kUyvy[4] = {1, 0, 3, 2}, kYvyu[4] = {0, 3, 2, 1};
    switch (layout) {
        case Layout::Yv12: return Yv12Of(frame, width, height);
        case Layout::I420: return I420Of(Yv12Of(frame, width, height), width, height);
        case Layout::Nv12: return Nv12Of(Yv12Of(frame, width, height), width, height);
        case Layout::Yuy2: return Packed422Of(Yv12Of(frame, width, height), width, height, kYuy2);
        case Layout::Uyvy: return Packed422Of(Yv12Of(frame, width, height), width, height, kUyvy);
        case Layout::Yvyu: return Packed422Of(Yv12Of(frame, width, height), width, height, kYvyu);
        // The libav names give the order in memory, so BGR24 and BGR0 put blue in the first byte.
        case Layout::Rgb24: return BottomUpRgbOf(frame, width, height, AV_PIX_FMT_BGR24, 3);
        case Layout::Rgb32: return BottomUpRgbOf(frame, width, height, AV_PIX_FMT_BGR0, 4);
        case Layout::Rgb565: return BottomUpRgbOf(frame, width, height, AV_PIX_FMT_RGB565LE, 2);
        case Layout::Rgb555: return BottomUpRgbOf(frame, width, height, AV_PIX_FMT_RGB555LE, 2);
    }
    return {};
}

std::int16_t FromFloat(float value) {
    // Clipping must come before the narrowing cast: 1.0 scales to 32768, which does not fit and
    // becomes 32767, while -1.0 gives exactly -32768.
    return static_cast<std::int16_t>(std::clamp(std::lrintf(value * 32768.0f), -32768L, 32767L));
}

std::int16_t SampleOf(const AVFrame& frame, int channel, int index) {
    const int channels = frame.ch_layout.nb_channels;
    const bool planar = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(frame.format)) != 0;
    const int plane = planar ? channel : 0;
    // In packed stereo, channel 1 of sample 3 is at offset 3 * 2 + 1 = 7; in planar audio it is at
    // offset 3 of plane 1.
    const int offset = planar ? index : index * channels + channel;
    // Planar audio with more than eight channels has planes that only extended_data reaches.
    const std::uint8_t* data = frame.extended_data[plane];
    // Mapping to the packed format lets one case serve both the planar and the packed variant.
    switch (av_get_packed_sample_fmt(static_cast<AVSampleFormat>(frame.format))) {
        case AV_SAMPLE_FMT_FLT: return FromFloat(reinterpret_cast<const float*>(data)[offset]);
        case AV_SAMPLE_FMT_S16: return reinterpret_cast<const std::int16_t*>(data)[offset];
        case AV_SAMPLE_FMT_S32:
            // Keeps the upper 16 bits without rounding: 0x12348000 becomes 0x1234.
            return static_cast<std::int16_t>(reinterpret_cast<const std::int32_t*>(data)[offset] >> 16);
        // Other sample formats give silence, with the sample count unchanged.
        default: return 0;
    }
}

std::vector<DecodedPicture> DecodePictures(const DemuxedStream& stream, Layout layout, std::size_t firstPacket,
                                           int width, int height, Drain drain) {
    std::vector<DecodedPicture> pictures;
    DecodeFrames(stream, firstPacket, drain, [&](const AVFrame& frame) {
        DecodedPicture& picture = pictures.emplace_back();
        picture.timestamp = TimestampOf(frame);
        picture.bytes = PictureOf(frame, layout, width, height);
    });
    return pictures;
}

}  // namespace

std::vector<std::uint8_t> DecodedPcm::Bytes() const {
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    // The data pointers of empty vectors may be null, which memcpy does not accept even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// Must agree with the sizes the conversions above produce, as the packed 4:2:2 one allocates its
// output from it. At 5x3, YV12 takes 15 + 2 * 3 * 2 = 27 bytes, YUY2 4 * 3 * 3 = 36 and RGB24 16 *
// 3 = 48.
std::size_t PictureBytes(Layout layout, int width, int height) {
    const std::size_t w = width, h = height, cw = (w + 1) / 2, ch = (h + 1) / 2;
    auto bitmap = [&](std::size_t bytesPerPixel) { return ((bytesPerPixel * w + 3) & ~std::size_t{3}) * h; };
    switch (layout) {
        case Layout::Yv12:
        case Layout::Nv12:
        case Layout::I420: return w * h + 2 * cw * ch;
        case Layout::Yuy2:
        case Layout::Uyvy:
        case Layout::Yvyu: return 4 * cw * h;
        case Layout::Rgb24: return bitmap(3);
        case Layout::Rgb32: return bitmap(4);
        case Layout::Rgb565:
        case Layout::Rgb555: return bitmap(2);
    }
    return 0;
}

std::vector<DecodedPicture> DecodePicturesDirectly(const DemuxedStream& stream, Layout layout, std::size_t firstPacket,
                                                   Drain drain) {
    return DecodePictures(stream, layout, firstPacket, stream.parameters->width, stream.parameters->height, drain);
}

std::vector<DecodedPicture> DecodePicturesAtSize(const DemuxedStream& stream, Layout layout, int width, int height) {
    return DecodePictures(stream, layout, 0, width, height, Drain::No);
}

// Each decoded frame adds one entry to both frameTimestamps and frameBytes, so equal indexes
// describe the same frame and the byte counts sum to the size of Bytes(). A stereo frame of 1024
// samples adds 2048 values and counts as 4096 bytes.
DecodedPcm DecodePcmDirectly(const DemuxedStream& stream, std::size_t firstPacket, Drain drain) {
    DecodedPcm pcm;
    DecodeFrames(stream, firstPacket, drain, [&](const AVFrame& frame) {
        const int channels = frame.ch_layout.nb_channels;
        for (int index = 0; index < frame.nb_samples; ++index)
            for (int channel = 0; channel < channels; ++channel) pcm.samples.push_back(SampleOf(frame, channel, index));
        pcm.frameTimestamps.push_back(TimestampOf(frame));
        pcm.frameBytes.push_back(static_cast<std::size_t>(frame.nb_samples) * channels * 2);
    });
    return pcm;
}
