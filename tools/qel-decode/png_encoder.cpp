// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/png_encoder.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "tools/qel-decode/libav_handles.h"
#include "tools/qel-decode/media_file.h"

namespace {

// Encodes a single packed RGB picture as PNG in memory with libavcodec. EncodePng opens an
// encoder, copies the pixels into a frame, sends it and takes back one packet, while Check turns
// any negative libav result into an exception that names the step. The handles release everything
// when a step throws.
void Check(int result, const char* what) {
    if (result < 0) throw std::runtime_error(std::string("PNG encoding failed: ") + what + " (" + AvErrorText(result) + ")");
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::uint8_t* rgb, int width, int height, int stride) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
    if (codec == nullptr) throw std::runtime_error("this libavcodec has no PNG encoder");
    libav::CodecContextHandle context(avcodec_alloc_context3(codec));
    libav::FrameHandle frame(av_frame_alloc());
    libav::PacketHandle packet(av_packet_alloc());
    if (!context || !frame || !packet) throw std::bad_alloc();
    context->width = width;
    context->height = height;
    context->pix_fmt = AV_PIX_FMT_RGB24;
    // avcodec_open2 wants a valid time base from a video encoder; a single picture has no timing,
    // so any will do.
    context->time_base = {1, 1};
    Check(avcodec_open2(context.get(), codec, nullptr), "opening the encoder");

    frame->format = AV_PIX_FMT_RGB24;
    frame->width = width;
    frame->height = height;
    // Format and size must be set before this call, which works out the buffer from them.
    Check(av_frame_get_buffer(frame.get(), 0), "allocating the picture");
    // Copied row by row because the two strides may differ; a row of 640 pixels is 1920 bytes, and
    // any padding is left out.
    for (int row = 0; row < height; ++row)
        std::copy_n(rgb + row * stride, 3 * width, frame->data[0] + row * frame->linesize[0]);
    Check(avcodec_send_frame(context.get(), frame.get()), "sending the picture");
    // The null frame ends the input, so the encoder gives out its packet instead of asking for
    // more pictures.
    Check(avcodec_send_frame(context.get(), nullptr), "ending the stream");
    Check(avcodec_receive_packet(context.get(), packet.get()), "receiving the image");
    // The bytes are copied because the packet is freed on return.
    return std::vector<std::uint8_t>(packet->data, packet->data + packet->size);
}
