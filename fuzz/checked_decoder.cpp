// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "fuzz/checked_decoder.h"

#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define QEL_ASAN_SHADOW 1
#endif
#endif

#include "fuzz/fuzz_check.h"
#include "tests/support/scripted_media_object.h"
#include "tests/support/x87_state.h"

namespace {

// More outputs than any packet can hold: a decoder that keeps answering
// would hang a host that fetches until null.
constexpr int kMaxOutputsInARow = 4096;

std::int64_t Magnitude(std::int32_t value) { return value < 0 ? -static_cast<std::int64_t>(value) : value; }

// The output storage must be the caller's: AddressSanitizer's shadow says
// whether every byte of it may be read (a byte loop under coverage
// instrumentation took most of each execution), and reading its two ends
// faults on memory that is not mapped at all (all a build without
// AddressSanitizer, the Windows replay's, checks).
void Touch(const std::uint8_t* bytes, std::int64_t size) {
    if (size <= 0) return;
#ifdef QEL_ASAN_SHADOW
    FUZZ_CHECK(__asan_region_is_poisoned(const_cast<std::uint8_t*>(bytes), static_cast<std::size_t>(size)) == nullptr);
#endif
    volatile std::uint8_t sink = bytes[0] ^ bytes[size - 1];
    (void)sink;
}

}  // namespace

CheckedDecoder::CheckedDecoder(const DecoderInfo& entries, const StreamInfo* stream, const ExtraInfo* extra)
    : m_entries(entries), m_handle(entries.pfnCreate(stream, extra)) {
    if (stream != nullptr) m_stream = *stream;
}

CheckedDecoder::~CheckedDecoder() { m_entries.pfnDestroy(m_handle); }

std::int32_t CheckedDecoder::FeedOnce(std::span<const std::uint8_t> bytes, std::int32_t offset,
                                      std::int64_t timestamp, bool nullBuffer) {
    m_offered.reset(new std::uint8_t[bytes.size()]);
    if (!bytes.empty()) std::memcpy(m_offered.get(), bytes.data(), bytes.size());
    PacketInfo packet{};
    packet.timestamp = timestamp;
    packet.buffer = nullBuffer ? nullptr : m_offered.get();
    packet.length = static_cast<std::int32_t>(bytes.size());
    packet.offset = offset;
    const std::int32_t taken = m_entries.pfnFeed(m_handle, &packet);
    const std::int64_t payload = static_cast<std::int64_t>(packet.length) - packet.offset;
    FUZZ_CHECK(taken == 0 || taken == payload);
    FUZZ_CHECK(taken == 0 || IsOpen());
    // A refused packet is not remembered: the host may free it at once.
    if (taken != 0) m_accepted = std::move(m_offered);
    m_offered.reset();
    return taken;
}

bool CheckedDecoder::FetchOnce() {
    const std::uint16_t controlWord = x87::ControlWord();
    const OutputInfo* output = m_entries.pfnFetch(m_handle);
    FUZZ_CHECK(x87::ControlWord() == controlWord);
    if (output == nullptr) return false;
    FUZZ_CHECK(IsOpen());
    FUZZ_CHECK(m_record == nullptr || output == m_record);
    m_record = output;
    ++m_outputs;
    if (m_stream.kind == kStreamKindVideo)
        CheckVideo(output->video);
    else
        CheckAudio(output->audio);
    return true;
}

void CheckedDecoder::FetchAll() { FetchUntilNull(*this); }

bool CheckedDecoder::FetchOne() {
    if (!FetchOnce()) {
        m_outputsInARow = 0;
        return false;
    }
    FUZZ_CHECK(++m_outputsInARow <= kMaxOutputsInARow);
    return true;
}

void CheckedDecoder::Flush() { m_entries.pfnFlush(m_handle); }

void CheckedDecoder::Decode(std::span<const std::uint8_t> bytes, std::int64_t timestamp) {
    PacketInfo packet{};
    packet.timestamp = timestamp;
    packet.buffer = bytes.data();
    packet.length = static_cast<std::int32_t>(bytes.size());
    DecodePacket(*this, packet);
}

bool CheckedDecoder::Offer(const PacketInfo& packet) {
    return FeedOnce({packet.buffer, static_cast<std::size_t>(packet.length)}, packet.offset, packet.timestamp) != 0;
}

void CheckedDecoder::CheckVideo(const VideoOutputInfo& video) const {
    const std::int64_t w = Magnitude(m_stream.width), h = Magnitude(m_stream.height);
    const std::int64_t cw = (w + 1) / 2, ch = (h + 1) / 2;
    FUZZ_CHECK(video.kind == kStreamKindVideo && video.videoCodeA == 1 && video.videoCodeB == 2);
    FUZZ_CHECK(video.width == m_stream.width && video.height == m_stream.height);
    FUZZ_CHECK(video.strideY == w && video.strideU == cw && video.strideV == cw);
    FUZZ_CHECK(video.planeV == video.planeY + w * h);
    FUZZ_CHECK(video.planeU == video.planeV + cw * ch);
    FUZZ_CHECK(video.pictureFlag == 1);
    FUZZ_CHECK(video.timestamp == video.timestampCopy);
    Touch(video.planeY, w * h + 2 * cw * ch);
}

void CheckedDecoder::CheckAudio(const AudioOutputInfo& audio) const {
    FUZZ_CHECK(audio.kind == kStreamKindAudio && audio.bitsPerSample == 16);
    FUZZ_CHECK(audio.sampleRate == m_stream.sampleRate && audio.channels == m_stream.channels);
    FUZZ_CHECK(audio.pcmCapacity == static_cast<std::int64_t>(m_stream.sampleRate) * m_stream.channels * 2);
    FUZZ_CHECK(audio.pcmLength > 0 && audio.pcmLength <= audio.pcmCapacity);
    // 16 * channels * rate, from which the duration is worked out, wraps in
    // 32 bits beyond 2^28 bytes a second; below that a block lasts at most 1 s.
    if (audio.pcmCapacity < (1 << 28)) FUZZ_CHECK(audio.duration >= 0 && audio.duration <= 10000000);
    FUZZ_CHECK(audio.timestamp == audio.timestampCopy);
    Touch(audio.pcm, audio.pcmLength);
}
