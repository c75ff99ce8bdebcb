// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The audio device (SDL audio at the stream's rate and channel count, s16)
// and its callback, which takes the decoded blocks from their queue in order
// and sets the playback clock from the samples it plays. The device runs
// from opening to closing; while held, paused or waiting for samples it is
// given silence. It starts held. After Align() (a start, a step) the next
// samples are lined up with the clock: those before it are dropped, and
// silence is given until the first one is due.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include <SDL.h>

#include "tools/qel-play/bounded_queue.h"
#include "tools/qel-play/media_items.h"
#include "tools/qel-play/playback_clock.h"
#include "tools/qel-play/presentation_log.h"

class AudioOutput {
public:
    // Throws std::runtime_error with SDL's reason when the device cannot be
    // opened. The queue, clock and log must outlive this object.
    AudioOutput(int sampleRate, int channels, BoundedQueue<AudioChunk>& queue, PlaybackClock& clock,
                PresentationLog& log);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Blocks of other serials are dropped from now on, and nothing is played
    // until Align().
    void Hold(int serial);
    // The next samples are lined up with the clock. With `start`, the clock
    // stands still until the device's next buffer, then runs from `start`
    // as that buffer is heard: a start loses no sample to the device's
    // latency. Pausing cancels it.
    void Align(std::optional<std::int64_t> start = std::nullopt);
    void SetPaused(bool paused);
    void ToggleMute();
    // Volume in steps of a tenth, 0 to 10.
    void ChangeVolume(int tenths);
    int Volume() const { return m_volume.load(); }
    bool Muted() const { return m_muted.load(); }

    // The time of the first sample waiting to be played, if one is there.
    std::optional<std::int64_t> FirstPending();
    // The end mark of the current serial was reached and everything before it
    // played.
    bool Ended() const { return m_ended.load(); }
    // Whether any decoded sample was played.
    bool PlayedAny() const { return m_playedAny.load(); }

private:
    static void SDLCALL Callback(void* self, Uint8* stream, int length);
    void Fill(std::int16_t* out, int frames);
    // The current chunk when it belongs to the current serial, taking the
    // next from the queue as needed; null when none is there.
    AudioChunk* Current();
    void Put(std::int16_t* out, const std::int16_t* samples, int count) const;

    BoundedQueue<AudioChunk>& m_queue;
    PlaybackClock& m_clock;
    PresentationLog& m_log;
    SDL_AudioDeviceID m_device = 0;
    int m_sampleRate;
    int m_channels;
    std::int64_t m_bufferDuration = 0;  // 100-ns units of one device buffer

    // Shared with the main thread, changed with the device locked.
    int m_serial = 0;
    bool m_holding = true;
    bool m_aligning = false;
    std::optional<std::int64_t> m_start;
    bool m_paused = false;
    std::atomic<bool> m_muted{false};
    std::atomic<int> m_volume{10};
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_playedAny{false};

    // The callback's own.
    AudioChunk m_chunk;
    bool m_hasChunk = false;
    std::size_t m_consumed = 0;  // samples of m_chunk already played
    std::int64_t m_deviceBytes = 0;
};
