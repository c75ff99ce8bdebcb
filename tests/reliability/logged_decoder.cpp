/*
 * Plays a described stream through the plug-in's entry points and collects copies of what comes
 * out. A packet becomes a PacketInfo for Feed, a zero answer counts as a refusal, and FetchAll
 * then drains the decoder, storing each output before asking for the next. The handle is made in
 * the constructor and given back in the destructor.
 */
#include "tests/reliability/logged_decoder.h"

#include <cstdlib>

#include "src/decoder/entry_points.h"

namespace {

std::int32_t Feed(DecoderHandle handle, const DescribedPacket& packet) {
    PacketInfo info{};
    info.timestamp = packet.timestamp;
    info.buffer = packet.bytes.data();
    info.length = static_cast<std::int32_t>(packet.bytes.size());
    return entry_points::Feed(handle, &info);
}

LoggedOutput Copy(const OutputInfo& output) {
    LoggedOutput logged;
    if (output.video.kind == kStreamKindVideo) {
        const VideoOutputInfo& video = output.video;
        const std::size_t lumaSize = static_cast<std::size_t>(video.strideY) * static_cast<std::size_t>(std::abs(video.height));
        // Half the rows, rounded up, and the same size serves for V: with strideU 32 and height
        // -49, abs gives 49, (49 + 1) / 2 gives 25 rows, so 800 bytes per plane.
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
    // Advancing before the feed means a packet refused twice is counted in m_dropped and not
    // offered again; Step still returns true for it.
    const DescribedPacket& packet = m_stream.packets[m_next++];
    if (Feed(m_handle, packet) == 0) {
        FetchAll();
        if (Feed(m_handle, packet) == 0) ++m_dropped;
    }
    FetchAll();
    return true;
}

void LoggedDecoder::Flush() { entry_points::Flush(m_handle); }

void LoggedDecoder::FetchAll() {
    while (const OutputInfo* output = entry_points::Fetch(m_handle)) m_outputs.push_back(Copy(*output));
}

std::vector<LoggedOutput> DecodeAll(const DescribedStream& stream) {
    LoggedDecoder decoder(stream);
    while (decoder.Step()) {
    }
    return decoder.Outputs();
}
