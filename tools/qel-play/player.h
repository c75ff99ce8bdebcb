// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Plays opened streams: the demuxer and each decoder on threads of their
// own, the pictures shown in the window on the main thread at their times
// against the playback clock, the audio played by the device's callback.
// A picture whose successor is already due is dropped and counted; the
// first picture after a start or a seek is always shown. A seek
// starts a new serial: the queues are emptied, each decoder flushed on its
// own thread, and playback starts again once the first picture and samples
// of the new serial are there.
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "tools/qel-decode/media_file.h"
#include "tools/qel-decode/opened_streams.h"
#include "tools/qel-play/audio_output.h"
#include "tools/qel-play/bounded_queue.h"
#include "tools/qel-play/decoder_thread.h"
#include "tools/qel-play/demuxer_thread.h"
#include "tools/qel-play/frame_queue_sink.h"
#include "tools/qel-play/media_items.h"
#include "tools/qel-play/play_options.h"
#include "tools/qel-play/play_script.h"
#include "tools/qel-play/playback_clock.h"
#include "tools/qel-play/presentation_log.h"
#include "tools/qel-play/video_window.h"

class Player {
public:
    // SDL's video (and, for a file with audio, audio) must be initialised.
    // Throws std::runtime_error when the window cannot be made or the script
    // read; a missing audio output is told and the file plays silent.
    Player(MediaFile& file, OpenedStreams& streams, const PlayOptions& options, PresentationLog& log);
    // Stops every thread and releases the decoders' work, wherever playback is.
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Plays until the end or until the user quits. Returns the exit status:
    // 1 when playback ended with nothing played (the line says why).
    int Run();

private:
    using WallTime = std::chrono::steady_clock::time_point;

    void HandleEvent(const SDL_Event& event);
    void HandleKey(SDL_Keycode key);
    void TogglePause();
    void SeekBy(double seconds);
    void SeekTo(double seconds);
    void Refill();
    void TryStart(WallTime now);
    void Advance(WallTime now);
    void Show(const VideoFrame& frame);
    // Takes the first pending picture, its buffer given back.
    void PopPending();
    void LogPicture(const char* what, const VideoFrame& frame);
    bool Finished();
    int WaitMilliseconds(WallTime now);
    // The time shown: the last picture's, or the clock's without video.
    std::int64_t Position() const;
    std::string Status() const;
    void Render();
    void Shutdown();
    int Conclude();

    MediaFile& m_file;
    OpenedStreams& m_streams;
    const PlayOptions& m_options;
    PresentationLog& m_log;
    const double m_duration;

    BoundedQueue<PacketItem> m_videoPackets;
    BoundedQueue<PacketItem> m_audioPackets;
    BoundedQueue<VideoFrame> m_pictures;
    BoundedQueue<std::vector<std::uint8_t>> m_spareBuffers;  // frame_queue_sink.h
    BoundedQueue<AudioChunk> m_audioChunks;
    std::atomic<int> m_latestSerial{0};
    PlaybackClock m_clock;
    FrameQueueSink m_videoSink;
    FrameQueueSink m_audioSink;
    PlayScript m_script;

    std::unique_ptr<VideoWindow> m_window;
    std::unique_ptr<AudioOutput> m_audio;
    std::unique_ptr<DemuxerThread> m_demuxer;
    std::unique_ptr<DecoderThread> m_videoThread;
    std::unique_ptr<DecoderThread> m_audioThread;

    int m_serial = 0;
    bool m_hasVideo;
    std::deque<VideoFrame> m_pending;  // the next pictures, at most two
    bool m_videoEnded = false;
    bool m_starting = true;  // waiting for the first outputs of m_serial
    WallTime m_startingSince;
    std::optional<WallTime> m_playbackStart;
    bool m_userPaused = false;
    bool m_stepWanted = false;
    bool m_showNext = true;
    bool m_quit = false;
    bool m_quitByUser = false;
    long long m_shown = 0;
    long long m_dropped = 0;
    std::int64_t m_position = 0;  // the last picture shown, or the seek target while starting
    WallTime m_lastRender{};
    WallTime m_lastStats{};
};
