// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A person's session, given as keys and clicks at set times (--script):
// seek forward, seek back, pause, step, step, resume, quit; a click on the
// progress bar; the volume and mute keys. After each seek the first picture
// shown is the key picture at or before the target, the one `qel-decode
// --seek` starts with, and what follows is what it decodes; the audio
// resumes at that picture's time with the samples qel-decode gives from
// there. While paused nothing plays but the stepped pictures, each the next
// one. The sound keys scale the samples played from the moment they are
// pressed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/player/playback_checks.h"
#include "tests/player/player_runs.h"
#include "tests/support/ffmpeg_fixture.h"

namespace player {
namespace {

constexpr e2e::StreamChoice kBoth{0, 1};
constexpr std::int64_t kUnitsPerSecond = 10'000'000;

class ScriptedSession : public testing::Test {
protected:
    void SetUp() override {
        m_file = m_folder.Make("ten.asf", KeyEachSecond(10));
        ASSERT_FALSE(m_file.empty()) << "ffmpeg could not make the clip";
    }

    PlayerRun PlayScript(const std::string& script) {
        PlayerSetup setup;
        setup.script = script;
        PlayerRun run = Play(m_file, m_folder.Path(), setup);
        EXPECT_EQ(run.process.signal, 0) << "qel-play was killed\n" << run.process.errors;
        EXPECT_EQ(run.process.exitCode, 0) << run.process.errors;
        EXPECT_GE(run.log.deviceBytes, 0) << "the audio device was not closed";
        return run;
    }

    // qel-decode from the key picture at or before `target` (as logged), or
    // from the start.
    e2e::Decoded DecodeFrom(const std::optional<std::string>& target, const std::string& name) {
        const std::filesystem::path folder = m_folder.Path() / name;
        std::filesystem::create_directory(folder);
        e2e::ToolOptions options;
        if (target) options.seekSeconds = std::stod(*target);
        e2e::Decoded decoded = e2e::DecodeThroughPlugin(m_file, kBoth, folder, options);
        EXPECT_EQ(decoded.process.exitCode, 0) << decoded.process.errors;
        return decoded;
    }

    std::vector<std::string> Kinds(const PresentationLog& log) {
        std::vector<std::string> kinds;
        for (const LogEvent& event : log.events) kinds.push_back(event.kind);
        return kinds;
    }

    fixtures::FixtureFolder m_folder;
    std::filesystem::path m_file;
};

// The pictures logged [first, last) are the decode's, in order from its
// first, each shown.
void ExpectPicturesFrom(const PresentationLog& log, std::size_t first, std::size_t last, const e2e::Decoded& decoded) {
    ASSERT_LT(first, log.pictures.size()) << "no picture after the seek";
    ASSERT_LE(last - first, decoded.pictures.size());
    for (std::size_t index = first; index < last; ++index) {
        const PresentedPicture& picture = log.pictures[index];
        EXPECT_TRUE(picture.shown) << "picture " << index << " at " << picture.timestamp << " was dropped";
        EXPECT_EQ(picture.timestamp, decoded.pictures[index - first].time) << "picture " << index;
        EXPECT_EQ(picture.md5, decoded.pictures[index - first].md5) << "picture " << index;
    }
}

// The audio ranges [first, last) start at the picture `resumedAt`'s time
// and hold the decode's samples from there.
void ExpectAudioResumes(const PlayerRun& run, std::size_t first, std::size_t last, std::int64_t resumedAt,
                        std::int64_t pictureDuration, const e2e::Decoded& decoded) {
    ASSERT_LT(first, last) << "no audio after the seek";
    ASSERT_FALSE(decoded.audioBlocks.empty());
    // With the pictures, or with the first samples the file has after them.
    const AudioRange& range = run.log.audio[first];
    const std::int64_t due = std::max(resumedAt, decoded.audioBlocks.front().time);
    EXPECT_LE(std::llabs(range.timestamp - due), pictureDuration)
        << "the audio resumes at " << range.timestamp << ", the pictures at " << resumedAt << ", qel-decode's audio at "
        << decoded.audioBlocks.front().time;
    const std::int64_t skipped = range.timestamp - decoded.audioBlocks.front().time;
    ASSERT_GE(skipped, 0) << "audio from before qel-decode's first block";
    // The player's frames to 100-ns units round down: the frame whose time
    // that is.
    const int rate = run.log.sampleRate;
    const std::int64_t frames = (skipped * rate + kUnitsPerSecond - 1) / kUnitsPerSecond;
    ASSERT_EQ(frames * kUnitsPerSecond / rate, skipped);
    const auto played = PlayedSamples(run, first, last - 1);
    ASSERT_TRUE(played.has_value()) << "the device's bytes do not match the log";
    const std::size_t offset = static_cast<std::size_t>(frames) * 2 * run.log.channels;
    ASSERT_LE(offset + played->size(), decoded.pcm.size());
    EXPECT_TRUE(std::equal(played->begin(), played->end(), decoded.pcm.begin() + static_cast<std::ptrdiff_t>(offset)))
        << "the samples after the seek are not qel-decode's from " << range.timestamp;
}

TEST_F(ScriptedSession, SeeksPausesStepsAndResumesInSync) {
    const PlayerRun run = PlayScript(
        "0.6 key Right\n"
        "1.6 key Left\n"
        "2.4 key Space\n"
        "2.7 key .\n"
        "3.0 key .\n"
        "3.3 key Space\n"
        "4.2 key Q\n");
    const PresentationLog& log = run.log;
    ASSERT_EQ(Kinds(log), (std::vector<std::string>{"seek", "seek", "pause", "step", "step", "resume"}));
    const LogEvent &forward = log.events[0], &back = log.events[1], &pause = log.events[2], &step1 = log.events[3],
                   &step2 = log.events[4], &resume = log.events[5];
    EXPECT_GT(std::stod(forward.target), 4.5);
    EXPECT_LT(std::stod(back.target), std::stod(forward.target));

    const e2e::Decoded whole = DecodeFrom(std::nullopt, "whole");
    const e2e::Decoded fromForward = DecodeFrom(forward.target, "forward");
    const e2e::Decoded fromBack = DecodeFrom(back.target, "back");
    ASSERT_FALSE(whole.pictures.empty());
    const std::int64_t duration = PictureDuration(fromBack.pictures);
    for (const auto* seek : {&forward, &back}) {
        const e2e::Decoded& decoded = seek == &forward ? fromForward : fromBack;
        ASSERT_FALSE(decoded.pictures.empty());
        // At or before the target, unless the file's first picture is after it.
        const std::int64_t target = std::llround(std::stod(seek->target) * kUnitsPerSecond);
        EXPECT_LE(decoded.pictures.front().time, std::max(target, whole.pictures.front().time)) << "not at or before the target";
        const LogEvent& next = seek == &forward ? back : pause;
        ExpectPicturesFrom(log, seek->nextPicture, next.nextPicture, decoded);
        const SyncFigures sync = Sync(log, duration, seek->nextPicture, next.nextPicture);
        std::printf("after the seek to %s: %s\n", seek->target.c_str(), sync.Text().c_str());
        EXPECT_EQ(sync.within, sync.pictures) << sync.Text();
        ExpectAudioResumes(run, seek->nextAudio, next.nextAudio, log.pictures[seek->nextPicture].timestamp, duration, decoded);
    }

    // Paused: nothing played but one picture at each step, the next one each
    // time; after the resume the pictures go on from there, the audio with
    // them.
    EXPECT_EQ(step1.nextPicture, pause.nextPicture);
    EXPECT_EQ(step2.nextPicture, step1.nextPicture + 1);
    EXPECT_EQ(resume.nextPicture, step2.nextPicture + 1);
    EXPECT_EQ(resume.nextAudio, pause.nextAudio) << "audio played while paused";
    ExpectPicturesFrom(log, back.nextPicture, log.pictures.size(), fromBack);
    ASSERT_LT(resume.nextPicture, log.pictures.size());
    ASSERT_LT(resume.nextAudio, log.audio.size());
    EXPECT_LE(std::llabs(log.audio[resume.nextAudio].timestamp - log.pictures[resume.nextPicture].timestamp), duration);
    const SyncFigures resumed = Sync(log, duration, resume.nextPicture);
    std::printf("after the resume: %s\n", resumed.Text().c_str());
    EXPECT_EQ(resumed.within, resumed.pictures) << resumed.Text();
}

TEST_F(ScriptedSession, ClickOnTheProgressBarSeeksThere) {
    // The window: 320x240 of picture and the 20-pixel strip below it.
    const PlayerRun run = PlayScript(
        "0.5 click 160 255\n"
        "1.5 key Q\n");
    ASSERT_EQ(Kinds(run.log), (std::vector<std::string>{"seek"}));
    const LogEvent& seek = run.log.events[0];
    // Half of the file's duration, to a pixel of the bar.
    const double half = 10.0 / 2;
    EXPECT_NEAR(std::stod(seek.target), half, 10.0 / 320 + 0.1) << seek.target;
    const e2e::Decoded decoded = DecodeFrom(seek.target, "clicked");
    ExpectPicturesFrom(run.log, seek.nextPicture, run.log.pictures.size(), decoded);
}

TEST_F(ScriptedSession, VolumeAndMuteScaleTheSamplesFromTheKeyOn) {
    const PlayerRun run = PlayScript(
        "0.3 key 9\n"
        "0.6 key M\n"
        "0.9 key M\n"
        "1.2 key Q\n");
    ASSERT_EQ(Kinds(run.log), (std::vector<std::string>{"volume", "mute", "mute"}));
    const e2e::Decoded decoded = DecodeFrom(std::nullopt, "whole");
    const auto played = PlayedSamples(run);
    ASSERT_TRUE(played.has_value()) << "the device's bytes do not match the log";
    ASSERT_LE(played->size(), decoded.pcm.size());
    // Each range at the volume of its time: whole, nine tenths, none, nine
    // tenths again.
    const auto& events = run.log.events;
    std::size_t at = 0;
    for (std::size_t index = 0; index < run.log.audio.size(); ++index) {
        const int tenths = index < events[0].nextAudio ? 10 : index < events[1].nextAudio ? 9 : index < events[2].nextAudio ? 0 : 9;
        for (int byte = 0; byte < run.log.audio[index].bytes; byte += 2, at += 2) {
            const auto sample = static_cast<std::int16_t>(decoded.pcm[at] | decoded.pcm[at + 1] << 8);
            const auto heard = static_cast<std::int16_t>((*played)[at] | (*played)[at + 1] << 8);
            ASSERT_EQ(heard, static_cast<std::int16_t>(sample * tenths / 10)) << "range " << index << ", byte " << byte;
        }
    }
    for (const LogEvent& event : events) EXPECT_LT(event.nextAudio, run.log.audio.size()) << "no audio after the " << event.kind;
}

}  // namespace
}  // namespace player
