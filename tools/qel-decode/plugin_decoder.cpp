// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/plugin_decoder.h"

#include <cstdlib>
#include <stdexcept>

#include "tools/qel-decode/fourcc.h"
#include "tools/qel-decode/host_loop.h"

namespace {

// Wraps one decoder handle of the plug-in and translates its output records into the Picture and
// AudioBlock that an OutputSink takes. Decode and FetchReady both build a set of calls bound to
// the handle and the sink, and the host loop runs them, with each output passing through Deliver.
// The last accepted packet is kept alongside the handle, because the decoder reads its bytes in
// place.
void Deliver(const OutputInfo& output, OutputSink& outputs) {
    if (output.video.kind == kStreamKindVideo) {
        const VideoOutputInfo& video = output.video;
        Picture picture;
        // Width and height may come with a negative sign; only the size is passed on, so -480
        // becomes 480.
        picture.width = std::abs(video.width);
        picture.height = std::abs(video.height);
        picture.y = video.planeY;
        picture.cb = video.planeU;
        picture.cr = video.planeV;
        picture.strideY = video.strideY;
        picture.strideCb = video.strideU;
        picture.strideCr = video.strideV;
        picture.timestamp = video.timestamp;
        outputs.OnPicture(picture);
    } else {
        const AudioOutputInfo& audio = output.audio;
        AudioBlock block;
        block.samples = reinterpret_cast<const std::int16_t*>(audio.pcm);
        block.channels = audio.channels;
        // pcmLength counts bytes and a sample takes two, so 4096 bytes of stereo are 1024 frames.
        // The test avoids dividing by zero, and a block without frames is not delivered.
        block.frames = audio.channels > 0 ? audio.pcmLength / (2 * audio.channels) : 0;
        block.sampleRate = audio.sampleRate;
        block.timestamp = audio.timestamp;
        block.duration = audio.duration;
        if (block.frames > 0) outputs.OnAudio(block);
    }
}

// The descriptor's streaming calls on one handle, outputs handed to a sink.
auto CallsInto(const DecoderInfo& descriptor, DecoderHandle handle, OutputSink& outputs) {
    // The lambda holds the sink by reference, so the calls must not outlive it.
    return EntryPointCalls(descriptor, handle, [&outputs](const OutputInfo& output) { Deliver(output, outputs); });
}

}  // namespace

// Without extra data pfnCreate gets null rather than an empty record. The descriptor is kept by
// reference and must outlive this object.
PluginDecoder::PluginDecoder(const DecoderInfo& descriptor, const StreamDescription& description)
    : m_descriptor(descriptor),
      m_handle(descriptor.pfnCreate(&description.info, description.extra.size > 0 ? &description.extra : nullptr)),
      m_accepted(av_packet_alloc()) {
    // The destructor does not run when a constructor throws, so whichever of the two was made is
    // released here.
    if (m_handle == nullptr || m_accepted == nullptr) {
        if (m_handle != nullptr) m_descriptor.pfnDestroy(m_handle);
        av_packet_free(&m_accepted);
        throw std::runtime_error("the plug-in's " + FourccToText(descriptor.fourcc) + " decoder could not be set up for this stream");
    }
}

PluginDecoder::~PluginDecoder() {
    // The decoder goes first, as it may still refer to the bytes in m_accepted.
    m_descriptor.pfnDestroy(m_handle);
    av_packet_free(&m_accepted);
}

bool PluginDecoder::Decode(AVPacket* packet, std::int64_t timestamp, OutputSink& outputs) {
    // The plug-in refuses empty payloads; they carry nothing to decode.
    if (packet->size <= 0 || packet->data == nullptr) return true;
    PacketInfo info{};
    info.timestamp = timestamp;
    info.buffer = packet->data;
    info.length = packet->size;
    info.offset = 0;
    auto calls = CallsInto(m_descriptor, m_handle, outputs);
    // On a refusal m_accepted stays as it is, since the decoder may still be reading the previous
    // packet, and the caller keeps its own.
    if (!DecodePacket(calls, info)) return false;
    // Taken: its bytes stay valid until the next packet is taken.
    av_packet_unref(m_accepted);
    // Moving leaves the caller's packet blank and ready for the next read.
    av_packet_move_ref(m_accepted, packet);
    return true;
}

void PluginDecoder::Flush() {
    // The decoder lets go of its pending input before the bytes are released.
    m_descriptor.pfnFlush(m_handle);
    av_packet_unref(m_accepted);
}

int PluginDecoder::FetchReady(OutputSink& outputs) {
    auto calls = CallsInto(m_descriptor, m_handle, outputs);
    return FetchUntilNull(calls);
}
