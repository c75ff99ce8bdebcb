// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/reliability/logged_decoder.h"

#include <cstdlib>

#include "src/decoder/entry_points.h"

namespace {

// Runs one decoder through the plug-in's entry points and logs what comes out. Step passes the
// next packet to the host loop in DecodePacket, which works through the Offer and FetchOne
// overrides here; FetchOne stores a deep copy of each output, so the log does not depend on the
// plug-in's memory. DecodeAll repeats Step until it returns false and returns the log.
LoggedOutput Copy(const OutputInfo& output) {
    LoggedOutput logged;
    if (output.video.kind == kStreamKindVideo) {
        const VideoOutputInfo& video = output.video;
        // Whole rows are copied, any stride padding included. abs lets a picture with a negative
        // height give the same row count.
        const std::size_t lumaSize = static_cast<std::size_t>(video.strideY) * static_cast<std::size_t>(std::abs(video.height));
        // Chroma rows round up: a height of 17 gives (17 + 1) / 2 = 9. The V plane is copied with
        // this size too, so it must have U's stride.
        const std::size_t chromaSize = static_cast<std::size_t>(video.strideU) * ((static_cast<std::size_t>(std::abs(video.height)) + 1) / 2);
        logged.timestamp = video.timestamp;
        logged.bytes.assign(video.planeY, video.planeY + lumaSize);
        logged.bytes.insert(logged.bytes.end(), video.planeU, video.planeU + chromaSize);
        logged.bytes.insert(logged.bytes.end(), video.planeV, video.planeV + chromaSize);
    } else {
        const AudioOutputInfo& audio = output.audio;
        logged.timestamp = audio.timestamp;
        logged.duration = audio.duration;
        logged.bytes.assign(audio.pcm, audio.pcm + audio.pcmLength);
    }
    return logged;
}

}  // namespace

LoggedDecoder::LoggedDecoder(const DescribedStream& stream) : m_stream(stream) {
    const ExtraInfo extra = stream.Extra();
    m_handle = entry_points::Create(&stream.info, &extra);
}

LoggedDecoder::~LoggedDecoder() { entry_points::Destroy(m_handle); }

bool LoggedDecoder::Step() {
    if (!IsOpen() || m_next == m_stream.packets.size()) return false;
    // m_next moves on before decoding, so a dropped packet is not offered again by a later Step.
    const DescribedPacket& packet = m_stream.packets[m_next++];
    PacketInfo info{};
    info.timestamp = packet.timestamp;
    info.buffer = packet.bytes.data();
    info.length = static_cast<std::int32_t>(packet.bytes.size());
    // A drop is only counted and Step still returns true, so callers that loop until false get
    // past it to the rest of the stream.
    if (!DecodePacket(*this, info)) ++m_dropped;
    return true;
}

void LoggedDecoder::Flush() { entry_points::Flush(m_handle); }

bool LoggedDecoder::Offer(const PacketInfo& packet) { return entry_points::Feed(m_handle, &packet) != 0; }

bool LoggedDecoder::FetchOne() {
    const OutputInfo* output = entry_points::Fetch(m_handle);
    if (output == nullptr) return false;
    m_outputs.push_back(Copy(*output));
    return true;
}

std::vector<LoggedOutput> DecodeAll(const DescribedStream& stream) {
    LoggedDecoder decoder(stream);
    while (decoder.Step()) {
    }
    return decoder.Outputs();
}
