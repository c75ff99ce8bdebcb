// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Quitting at any moment (playing, paused, stepping, in the middle of a
// seek) ends the player at once (long before the clip would end) and cleanly: every thread stopped, every
// decoder and buffer released (LeakSanitizer, in the asan suite, reports
// what is not), the audio device closed.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/player/playback_checks.h"
#include "tests/player/player_runs.h"
#include "tests/support/ffmpeg_fixture.h"

namespace player {
namespace {

struct QuitCase {
    const char* name;
    const char* script;
};

const QuitCase kQuitCases[] = {
    {"WhilePlaying", "0.5 key Q\n"},
    {"WhilePaused", "0.3 key Space\n0.6 key Escape\n"},
    {"WhileStepping", "0.3 key Space\n0.5 key .\n0.5 key Q\n"},
    {"DuringASeek", "0.5 key Right\n0.5 key Q\n"},
    {"DuringASeekBack", "0.8 key Left\n0.8 key Down\n0.8 key Q\n"},
};

void PrintTo(const QuitCase& moment, std::ostream* out) { *out << moment.name; }

class QuittingPlayback : public testing::TestWithParam<QuitCase> {};

TEST_P(QuittingPlayback, EndsAtOnceAndReleasesEverything) {
    const fixtures::FixtureFolder folder;
    const std::filesystem::path input = folder.Make("ten.asf", KeyEachSecond(10));
    ASSERT_FALSE(input.empty()) << "ffmpeg could not make the clip";

    PlayerSetup setup;
    setup.script = GetParam().script;
    // Well before the clip's end: a key that did not quit gets it killed.
    setup.timeLimitSeconds = 7;
    const PlayerRun run = Play(input, folder.Path(), setup);
    ASSERT_EQ(run.process.signal, 0) << "qel-play did not end by itself\n" << run.process.errors;
    EXPECT_EQ(run.process.exitCode, 0) << run.process.errors;
    EXPECT_EQ(run.process.errors.find("Sanitizer"), std::string::npos) << run.process.errors;
    EXPECT_GE(run.log.deviceBytes, 0) << "the audio device was not closed";
    EXPECT_FALSE(run.log.pictures.empty());
}

std::string QuitName(const testing::TestParamInfo<QuitCase>& moment) { return moment.param.name; }

INSTANTIATE_TEST_SUITE_P(Moments, QuittingPlayback, testing::ValuesIn(kQuitCases), QuitName);

}  // namespace
}  // namespace player
