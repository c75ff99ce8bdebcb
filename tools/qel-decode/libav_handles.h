// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Owning handles for libav objects, each freed by libav's own function.
#pragma once

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

namespace libav {

// Frees with one of libav's functions that take the object's address and
// clear it.
template <typename Object, void (*Free)(Object**)>
struct FreedWith {
    void operator()(Object* object) const { Free(&object); }
};

template <typename Object, void (*Free)(Object**)>
using Handle = std::unique_ptr<Object, FreedWith<Object, Free>>;

// An opened input (avformat_open_input).
using InputHandle = Handle<AVFormatContext, avformat_close_input>;
using CodecContextHandle = Handle<AVCodecContext, avcodec_free_context>;
using CodecParametersHandle = Handle<AVCodecParameters, avcodec_parameters_free>;
using FrameHandle = Handle<AVFrame, av_frame_free>;
using PacketHandle = Handle<AVPacket, av_packet_free>;
using BitstreamFilterHandle = Handle<AVBSFContext, av_bsf_free>;

}  // namespace libav
