// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/player.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <span>
#include <stdexcept>

#include "platform/com/time_units.h"
#include "tools/qel-decode/console_text.h"
#include "tools/qel-decode/file_system.h"
#include "tools/qel-decode/host_messages.h"
#include "tools/qel-decode/md5.h"

namespace {

// Packets: a few seconds of a film, so that one stream's packets far ahead of
// the other's in the file do not stall the demuxer. Decoded: a few pictures
// and about half a second of audio blocks.
constexpr std::size_t kPacketQueue = 256;
// The pool of spare buffers is two larger than this, as many as Refill keeps in m_pending.
constexpr std::size_t kPictureQueue = 3;
constexpr std::size_t kAudioQueue = 16;
// How long a start waits for the first outputs of both streams.
constexpr auto kStartWait = std::chrono::seconds(2);
constexpr double kSeekStep = 5;
constexpr double kLongSeekStep = 60;

double Seconds(std::int64_t units) { return static_cast<double>(units) / kTimeUnitsPerSecond; }

// Rounds to tenths before splitting, so that a carry reaches the minutes: 59.96 s is 600 tenths
// and gives "1:00.0", 125.37 s gives "2:05.4". Minutes run on past 59, and negative times show as
// zero.
std::string TimeText(double seconds) {
    const long tenths = std::lround(std::max(0.0, seconds) * 10);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

// With no separator, npos + 1 wraps to 0 and the whole path is the name.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of(kFolderSeparators) + 1); }

// The picture's shape on screen: the container's sample aspect ratio, else
// the codec's, else square pixels.
double DisplayAspect(const AVStream& stream) {
    const AVCodecParameters& codec = *stream.codecpar;
    AVRational sample = stream.sample_aspect_ratio;
    if (sample.num <= 0 || sample.den <= 0) sample = codec.sample_aspect_ratio;
    if (sample.num <= 0 || sample.den <= 0) sample = AVRational{1, 1};
    if (codec.width <= 0 || codec.height <= 0) return 4.0 / 3.0;
    // For example, 720x576 with a sample ratio of 16:15 gives 11520 / 8640, or 4:3.
    return static_cast<double>(codec.width) * sample.num / (static_cast<double>(codec.height) * sample.den);
}

}  // namespace

Player::Player(MediaFile& file, OpenedStreams& streams, const PlayOptions& options, PresentationLog& log)
    : m_file(file),
      m_streams(streams),
      m_options(options),
      m_log(log),
      m_duration(file.DurationSeconds()),
      m_videoPackets(kPacketQueue),
      m_audioPackets(kPacketQueue),
      m_pictures(kPictureQueue),
      m_spareBuffers(kPictureQueue + 2),
      m_audioChunks(kAudioQueue),
      m_videoSink(&m_pictures, &m_spareBuffers, nullptr),
      m_audioSink(nullptr, nullptr, &m_audioChunks),
      m_hasVideo(streams.video.has_value()) {
    // Read first, so that a bad script is told before a window opens.
    if (!options.script.empty()) m_script = PlayScript(options.script);
    const StreamInfo* video = m_hasVideo ? &streams.video->description.info : nullptr;
    m_window = std::make_unique<VideoWindow>(FileName(options.input) + " - qel-play", video ? video->width : 0,
                                             video ? video->height : 0,
                                             video ? DisplayAspect(file.Stream(streams.video->index)) : 1.0);
    m_log.Write("window renderer=%s", m_window->RendererName().c_str());
    if (streams.audio) {
        const StreamInfo& audio = streams.audio->description.info;
        // On failure m_audio stays null, and the code from here on asks m_audio, not
        // m_streams.audio: the stream then gets no packet queue and no decoder, and no start or
        // end waits for it.
        try {
            m_audio = std::make_unique<AudioOutput>(audio.sampleRate, audio.channels, m_audioChunks, m_clock, m_log);
        } catch (const std::runtime_error& error) {
            PrintText(stderr, "qel-play: %s; playing without sound\n", error.what());
        }
    }
    if (!m_hasVideo && !m_audio) throw std::runtime_error("nothing can be played from " + options.input);
    m_demuxer = std::make_unique<DemuxerThread>(file, streams, m_hasVideo ? &m_videoPackets : nullptr,
                                                m_audio ? &m_audioPackets : nullptr);
    if (m_hasVideo) m_videoThread = std::make_unique<DecoderThread>(*streams.video, m_videoPackets, m_videoSink, m_latestSerial);
    if (m_audio) m_audioThread = std::make_unique<DecoderThread>(*streams.audio, m_audioPackets, m_audioSink, m_latestSerial);
    m_startingSince = std::chrono::steady_clock::now();
}

Player::~Player() { Shutdown(); }

// The sinks wait while their queues are full, so the queues are aborted before the thread objects
// are destroyed. The window and the audio output go last. Conclude calls this and the destructor
// does again, hence the test of m_demuxer.
void Player::Shutdown() {
    if (m_demuxer) m_demuxer->Stop();
    for (auto* queue : {&m_videoPackets, &m_audioPackets}) queue->Abort();
    m_pictures.Abort();
    m_spareBuffers.Abort();
    m_audioChunks.Abort();
    m_demuxer.reset();
    m_videoThread.reset();
    m_audioThread.reset();
    m_audio.reset();
    m_window.reset();
}

// Keeps two pictures at hand because Advance needs the second one's time to decide whether the
// first is dropped. Beyond two, pictures stay in the queue, which fills up and so holds the
// decoder back.
void Player::Refill() {
    VideoFrame frame;
    while (m_pending.size() < 2 && m_pictures.TryPop(frame)) {
        // A decoder may still queue an output of the old serial after SeekTo has emptied the
        // queue. End marks are checked too, so an old one cannot end the new playback.
        if (frame.serial != m_serial) continue;
        if (frame.end) m_videoEnded = true;
        else m_pending.push_back(std::move(frame));
    }
}

void Player::TryStart(WallTime now) {
    Refill();
    const std::optional<std::int64_t> audioFirst = m_audio ? m_audio->FirstPending() : std::nullopt;
    // A stream that has ended counts as ready, or a seek past its last picture would sit out the
    // whole wait.
    const bool videoReady = !m_hasVideo || !m_pending.empty() || m_videoEnded;
    const bool audioReady = !m_audio || audioFirst || m_audio->Ended();
    if (!(videoReady && audioReady) && now - m_startingSince < kStartWait) return;
    // From the first picture, or from the first sample when that comes
    // first at the start of the file (after a seek, audio before the key
    // picture is not played).
    std::optional<std::int64_t> start;
    if (!m_pending.empty()) start = m_pending.front().timestamp;
    // At the start of the file, a picture at 400000 and audio at 0 start at 0. After a seek, a
    // picture at 50000000 and audio at 48000000 start at the picture.
    if (audioFirst && (!start || (m_serial == 0 && *audioFirst < *start))) start = audioFirst;
    if (!start) {
        // With no output at all, the wait goes on even past kStartWait until each stream played
        // has ended. Then playback starts at the position it has, so that Finished can become
        // true.
        if (!(m_videoEnded || !m_hasVideo) || !(!m_audio || m_audio->Ended())) return;
        start = m_position;
    }
    m_starting = false;
    m_showNext = true;
    // The clock is paused during a start, so without the last argument this setting would be
    // ignored.
    m_clock.Set(*start, now, true);
    if (m_audio) {
        // The device starts the clock as it plays (AudioOutput::Align).
        m_audio->SetPaused(m_userPaused);
        m_audio->Align(m_userPaused ? std::nullopt : start);
    } else {
        m_clock.SetPaused(m_userPaused);
    }
    // Set once only: script times count from the first start, whatever seeks follow.
    if (!m_playbackStart) m_playbackStart = now;
}

void Player::LogPicture(const char* what, const VideoFrame& frame) {
    // Leaves early so that the MD5 of a whole picture is not computed without a log.
    if (!m_log.Open()) return;
    const auto now = std::chrono::steady_clock::now();
    m_log.Write("picture %s ts=%" PRId64 " wall=%" PRId64 " clock=%" PRId64 " md5=%s", what, frame.timestamp,
                m_log.Wall(now), m_clock.Now(now), Md5Hex(std::span<const std::uint8_t>(frame.i420)).c_str());
}

void Player::Show(const VideoFrame& frame) {
    m_window->Upload(frame);
    // Before Render, which draws the bar and the status from this position.
    m_position = frame.timestamp;
    Render();
    ++m_shown;
    LogPicture("shown", frame);
}

void Player::PopPending() {
    // Offered before pop_front destroys the frame that holds the buffer.
    m_spareBuffers.TryPush(m_pending.front().i420);
    m_pending.pop_front();
}

void Player::Advance(WallTime now) {
    Refill();
    // A step asked for while nothing is pending stays wanted until a picture arrives.
    if (m_pending.empty()) return;
    // Comes before the pause test, as steps are asked for only while paused. The clock is moved to
    // the picture, so playback resumes from there.
    if (m_stepWanted) {
        m_stepWanted = false;
        m_clock.Set(m_pending.front().timestamp, now, true);
        if (m_audio) m_audio->Align();
        m_log.Write("step");
        Show(m_pending.front());
        PopPending();
        return;
    }
    if (m_clock.Paused()) return;
    const std::int64_t clock = m_clock.Now(now);
    if (m_pending.front().timestamp > clock) return;
    // With the clock at 1000000 and pictures at 400000 and 800000, the first is dropped. One
    // picture is handled a call; the next call shows the second, unless its own successor is due
    // by then.
    if (!m_showNext && m_pending.size() > 1 && m_pending[1].timestamp <= clock) {
        ++m_dropped;
        LogPicture("dropped", m_pending.front());
    } else {
        m_showNext = false;
        Show(m_pending.front());
    }
    PopPending();
}

void Player::SeekTo(double seconds) {
    // An unknown duration sets no upper limit.
    if (m_duration > 0) seconds = std::min(seconds, m_duration);
    seconds = std::max(seconds, 0.0);
    // Raised before the queues are emptied, so that whatever a decoder adds afterwards from
    // earlier work is known as old by its serial.
    m_latestSerial = ++m_serial;
    m_log.Write("seek target=%.17g serial=%d", seconds, m_serial);
    // Until the start, Position gives this target, so quick presses add up: from 20 s, Right twice
    // goes to 25 and then 30.
    m_position = std::llround(seconds * kTimeUnitsPerSecond);
    m_clock.SetPaused(true);
    if (m_audio) m_audio->Hold(m_serial);
    // Everything queued is of the old serial; emptying the packet queues lets
    // a demuxer waiting for room reach the seek.
    for (auto* queue : {&m_videoPackets, &m_audioPackets}) queue->Clear();
    m_pictures.Clear();
    m_audioChunks.Clear();
    m_pending.clear();
    // Left set, this would make the new start take the video as ended.
    m_videoEnded = false;
    m_stepWanted = false;
    // Only after the queues are emptied, or packets of the new serial could be thrown away with
    // the old.
    m_demuxer->Seek(seconds, m_serial);
    m_starting = true;
    m_startingSince = std::chrono::steady_clock::now();
}

void Player::SeekBy(double seconds) { SeekTo(Seconds(Position()) + seconds); }

void Player::TogglePause() {
    m_userPaused = !m_userPaused;
    // Logged when nothing plays: after pausing and before resuming.
    if (!m_userPaused) m_log.Write("resume");
    // The device first: a start it was to give the clock is cancelled.
    if (m_audio) m_audio->SetPaused(m_userPaused);
    // During a start the clock must stand still; TryStart applies m_userPaused when it is done.
    if (!m_starting) m_clock.SetPaused(m_userPaused);
    if (m_userPaused) m_log.Write("pause");
    Render();
}

void Player::HandleKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_SPACE: TogglePause(); break;
        case SDLK_LEFT: SeekBy(-kSeekStep); break;
        case SDLK_RIGHT: SeekBy(kSeekStep); break;
        case SDLK_DOWN: SeekBy(-kLongSeekStep); break;
        case SDLK_UP: SeekBy(kLongSeekStep); break;
        case SDLK_f: m_window->ToggleFullscreen(); break;
        case SDLK_m:
            if (m_audio) m_audio->ToggleMute();
            break;
        case SDLK_9:
        case SDLK_0:
            if (m_audio) m_audio->ChangeVolume(key == SDLK_9 ? -1 : 1);
            break;
        case SDLK_PERIOD:
            // Only noted here; the next Advance shows the picture.
            if (m_userPaused) m_stepWanted = true;
            break;
        case SDLK_q:
        case SDLK_ESCAPE:
            m_quit = m_quitByUser = true;
            break;
        // Returns, so that keys without a meaning cause no redraw.
        default: return;
    }
    Render();
}

void Player::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: m_quit = m_quitByUser = true; break;
        case SDL_KEYDOWN: HandleKey(event.key.keysym.sym); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            // A click on the bar is used up here even when the duration is unknown, so a double
            // click there does not change full screen.
            if (const auto fraction = m_window->BarFraction(event.button.x, event.button.y)) {
                if (m_duration > 0) SeekTo(*fraction * m_duration);
            } else if (event.button.clicks == 2) {
                m_window->ToggleFullscreen();
            }
            break;
        // While paused no new picture causes a redraw, so a resized or uncovered window is drawn
        // again here.
        case SDL_WINDOWEVENT: Render(); break;
        default: break;
    }
}

// An audio-only file also uses m_position while starting, as the clock still stands at the time
// before the seek.
std::int64_t Player::Position() const { return m_hasVideo || m_starting ? m_position : m_clock.Now(); }

std::string Player::Status() const {
    std::string status = TimeText(Seconds(Position()));
    if (m_duration > 0) status += " / " + TimeText(m_duration);
    if (m_hasVideo) status += "  dropped " + std::to_string(m_dropped);
    if (m_userPaused) status += "  paused";
    // Muting hides the volume, which otherwise shows only below 10: a volume of 7 reads "vol 70%".
    if (m_audio && m_audio->Muted()) status += "  muted";
    else if (m_audio && m_audio->Volume() < 10) status += "  vol " + std::to_string(m_audio->Volume() * 10) + "%";
    return status;
}

void Player::Render() {
    m_window->Render(m_duration > 0 ? Seconds(Position()) / m_duration : 0.0, Status());
    m_lastRender = std::chrono::steady_clock::now();
}

bool Player::Finished() {
    // Paused at the end, the player stays open, and the user can still seek back.
    if (m_starting || m_userPaused) return false;
    // The end mark can arrive while the last pictures are still waiting for their times.
    const bool videoDone = !m_hasVideo || (m_videoEnded && m_pending.empty());
    const bool audioDone = !m_audio || m_audio->Ended();
    return videoDone && audioDone;
}

int Player::WaitMilliseconds(WallTime now) {
    if (m_starting || m_clock.Paused() || m_pending.empty()) return 5;
    const std::int64_t ahead = m_pending.front().timestamp - m_clock.Now(now);
    // There are 10000 units in a millisecond: 60000 ahead sleeps 6 ms, 400000 ahead is held to 10,
    // and a late picture gives 0. Clamping comes before the cast, so a far timestamp cannot
    // overflow the int.
    return static_cast<int>(std::clamp<std::int64_t>(ahead / 10'000, 0, 10));
}

int Player::Run() {
    Render();
    while (!m_quit) {
        // A sleep, then the events: SDL's own wait polls every millisecond
        // on drivers that cannot wait (dummy, offscreen); a key waits 10 ms
        // at most.
        SDL_Delay(static_cast<Uint32>(WaitMilliseconds(std::chrono::steady_clock::now())));
        SDL_Event event;
        while (!m_quit && SDL_PollEvent(&event)) HandleEvent(event);
        const auto now = std::chrono::steady_clock::now();
        // The events pushed here are taken by SDL_PollEvent on the next turn.
        if (m_playbackStart) m_script.PushDue(std::chrono::duration<double>(now - *m_playbackStart).count(), m_window->Id());
        // A seek among the events above has set m_starting, so the same turn already waits for the
        // new serial.
        if (m_starting) TryStart(now);
        else Advance(now);
        // Without pictures nothing else would move the time and the bar.
        if (!m_hasVideo && now - m_lastRender > std::chrono::milliseconds(100)) Render();
        if (m_options.stats && now - m_lastStats >= std::chrono::seconds(1)) {
            PrintText(stdout, "%s\n", Status().c_str());
            // Output to a pipe or file is buffered; flushing lets a reader see each line at its
            // second.
            std::fflush(stdout);
            m_lastStats = now;
        }
        if (Finished()) break;
    }
    return Conclude();
}

int Player::Conclude() {
    const bool played = m_shown > 0 || (m_audio && m_audio->PlayedAny());
    std::vector<std::string> silent;
    // A stream whose pictures were all dropped did decode, so it is not reported as silent.
    if (m_hasVideo && m_shown == 0 && m_dropped == 0)
        silent.push_back(SilentStreamLine(m_streams.video->index, true, m_demuxer->Packets(true)));
    if (m_audio && !m_audio->PlayedAny())
        silent.push_back(SilentStreamLine(m_streams.audio->index, false, m_demuxer->Packets(false)));
    // This and the packet counts are taken before Shutdown, which destroys the demuxer and the
    // audio output.
    const std::string readError = m_demuxer->ReadError();
    Shutdown();
    if (m_options.stats) PrintText(stdout, "qel-play: %lld pictures shown, %lld dropped\n", m_shown, m_dropped);
    // Quitting early is no failure, even when nothing had been shown yet.
    if (m_quitByUser) return 0;
    if (!played) {
        PrintText(stderr, "qel-play: %s\n", NothingDecodedLine(m_options.input, silent, readError).c_str());
        return 1;
    }
    // Something did play, so a silent stream or a read error is told but the status stays 0.
    for (const std::string& line : silent) PrintText(stderr, "qel-play: %s\n", line.c_str());
    if (!readError.empty()) PrintText(stderr, "qel-play: %s\n", ReadStopLine(m_options.input, readError).c_str());
    return 0;
}
