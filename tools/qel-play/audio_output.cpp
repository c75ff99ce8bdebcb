// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/audio_output.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/com/time_units.h"

namespace {

// About 20 ms at 48 kHz: short enough for the clock, long enough for the
// device's thread.
constexpr Uint16 kBufferFrames = 1024;
constexpr int kMaxChannels = 8;

std::int64_t FramesToUnits(std::int64_t frames, int sampleRate) { return frames * kTimeUnitsPerSecond / sampleRate; }
std::int64_t UnitsToFrames(std::int64_t units, int sampleRate) { return units * sampleRate / kTimeUnitsPerSecond; }

}  // namespace

AudioOutput::AudioOutput(int sampleRate, int channels, BoundedQueue<AudioChunk>& queue, PlaybackClock& clock,
                         PresentationLog& log)
    : m_queue(queue), m_clock(clock), m_log(log), m_sampleRate(sampleRate), m_channels(channels) {
    // SDL plays 1 to 8 channels; SDL_AudioSpec holds the count in a byte.
    if (channels < 1 || channels > kMaxChannels || sampleRate < 1)
        throw std::runtime_error("cannot open the audio output for " + std::to_string(channels) + " channels at " +
                                 std::to_string(sampleRate) + " Hz");
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(channels);
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to what the device takes, and what
    // the callback writes is exactly the stream's samples.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_device == 0) throw std::runtime_error(std::string("cannot open the audio output: ") + SDL_GetError());
    m_bufferDuration = FramesToUnits(obtained.samples, sampleRate);
    m_log.Write("audio-format rate=%d channels=%d buffer-bytes=%d", sampleRate, channels,
                obtained.samples * channels * 2);
    SDL_PauseAudioDevice(m_device, 0);
}

AudioOutput::~AudioOutput() {
    SDL_CloseAudioDevice(m_device);
    m_log.Write("audio-end bytes=%" PRId64, m_deviceBytes);
}

void AudioOutput::Hold(int serial) {
    SDL_LockAudioDevice(m_device);
    m_serial = serial;
    m_holding = true;
    m_ended = false;
    SDL_UnlockAudioDevice(m_device);
}

void AudioOutput::Align(std::optional<std::int64_t> start) {
    SDL_LockAudioDevice(m_device);
    m_holding = false;
    m_aligning = true;
    m_start = start;
    SDL_UnlockAudioDevice(m_device);
}

void AudioOutput::SetPaused(bool paused) {
    SDL_LockAudioDevice(m_device);
    m_paused = paused;
    if (paused) m_start.reset();
    SDL_UnlockAudioDevice(m_device);
}

// Changed and logged with the device locked: each logged range of samples
// was played wholly before the change or wholly after it.
void AudioOutput::ToggleMute() {
    SDL_LockAudioDevice(m_device);
    m_muted = !m_muted;
    m_log.Write("mute %s", m_muted ? "on" : "off");
    SDL_UnlockAudioDevice(m_device);
}

void AudioOutput::ChangeVolume(int tenths) {
    SDL_LockAudioDevice(m_device);
    m_volume = std::clamp(m_volume.load() + tenths, 0, 10);
    m_log.Write("volume %d", m_volume.load());
    SDL_UnlockAudioDevice(m_device);
}

std::optional<std::int64_t> AudioOutput::FirstPending() {
    std::optional<std::int64_t> first;
    SDL_LockAudioDevice(m_device);
    const AudioChunk* chunk = Current();
    if (chunk != nullptr && chunk->end) m_ended = true;
    if (chunk != nullptr && !chunk->end)
        first = chunk->timestamp + FramesToUnits(static_cast<std::int64_t>(m_consumed) / m_channels, m_sampleRate);
    SDL_UnlockAudioDevice(m_device);
    return first;
}

AudioChunk* AudioOutput::Current() {
    for (;;) {
        if (m_hasChunk && m_chunk.serial == m_serial && (m_chunk.end || m_consumed < m_chunk.samples.size())) return &m_chunk;
        m_hasChunk = m_queue.TryPop(m_chunk);
        m_consumed = 0;
        if (!m_hasChunk) return nullptr;
        // A block of another layout than the device's cannot be played.
        if (!m_chunk.end && m_chunk.channels != m_channels) m_chunk.samples.clear();
    }
}

void AudioOutput::Put(std::int16_t* out, const std::int16_t* samples, int count) const {
    const int volume = m_muted ? 0 : m_volume.load();
    if (volume == 10) {
        std::memcpy(out, samples, static_cast<std::size_t>(count) * sizeof *out);
        return;
    }
    for (int i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>(samples[i] * volume / 10);
}

void SDLCALL AudioOutput::Callback(void* self, Uint8* stream, int length) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
    auto* output = static_cast<AudioOutput*>(self);
    output->Fill(reinterpret_cast<std::int16_t*>(stream), length / (2 * output->m_channels));
    output->m_deviceBytes += length;
}

void AudioOutput::Fill(std::int16_t* out, int frames) {
    if (m_holding) return;
    const auto now = std::chrono::steady_clock::now();
    if (m_start) {
        m_clock.Set(*m_start - m_bufferDuration, now, true);
        m_clock.SetPaused(false);
        m_start.reset();
    }
    const std::int64_t clock = m_clock.Now(now);
    int written = 0;  // frames of `out` filled, silence included
    bool clockSet = false;
    while (written < frames) {
        AudioChunk* chunk = Current();
        if (chunk == nullptr) break;
        if (chunk->end) {
            m_ended = true;
            break;
        }
        const std::int64_t chunkFrames = static_cast<std::int64_t>(chunk->samples.size()) / m_channels;
        std::int64_t first = static_cast<std::int64_t>(m_consumed) / m_channels;
        const std::int64_t firstTime = chunk->timestamp + FramesToUnits(first, m_sampleRate);
        if (m_aligning) {
            // The time due at this point of the buffer, heard about one
            // buffer from now (see below).
            const std::int64_t due = clock + m_bufferDuration + FramesToUnits(written, m_sampleRate);
            if (firstTime < due) {
                // Late: drop up to the sample due now.
                first = std::min(chunkFrames, first + std::max<std::int64_t>(1, UnitsToFrames(due - firstTime, m_sampleRate)));
                m_consumed = static_cast<std::size_t>(first * m_channels);
                if (first < chunkFrames && chunk->timestamp + FramesToUnits(first, m_sampleRate) >= due) m_aligning = false;
                continue;
            }
            if (m_paused) break;
            // Early: silence until it is due.
            const std::int64_t wait = UnitsToFrames(firstTime - due, m_sampleRate);
            written += static_cast<int>(std::min<std::int64_t>(wait, frames - written));
            if (written >= frames) break;
            m_aligning = false;
        }
        if (m_paused) break;
        const int count = static_cast<int>(std::min<std::int64_t>(chunkFrames - first, frames - written));
        Put(out + static_cast<std::ptrdiff_t>(written) * m_channels, chunk->samples.data() + m_consumed, count * m_channels);
        const std::int64_t time = chunk->timestamp + FramesToUnits(first, m_sampleRate);
        m_log.Write("audio offset=%" PRId64 " bytes=%d ts=%" PRId64, m_deviceBytes + std::int64_t{written} * m_channels * 2,
                    count * m_channels * 2, time);
        if (!clockSet) {
            // That sample is heard about one buffer from now, when the device
            // has played what it holds.
            m_clock.Set(time - FramesToUnits(written, m_sampleRate) - m_bufferDuration, now);
            clockSet = true;
        }
        m_consumed += static_cast<std::size_t>(count * m_channels);
        m_playedAny = true;
        written += count;
    }
}
