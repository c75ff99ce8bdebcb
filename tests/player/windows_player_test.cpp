// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// qel-play.exe under Wine against qel-play on Linux, on the same files, both
// on SDL's dummy video and disk audio drivers: the same pictures (timestamps
// and MD5s of their planes, in order) and the same samples played; a click
// on the progress bar seeks both to the same picture and the same audio; a
// log and a script under a name outside ASCII; and the hostile files end
// both by themselves, with the same status and lines. Run by
// tests/windows/run_host_under_wine.sh, which installs the Windows build,
// registers our decoder objects in a Wine prefix of its own and names
// qel-play.exe in QEL_WINDOWS_PLAY.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/hostile_cases.h"
#include "tests/e2e/stream_cases.h"
#include "tests/player/playback_checks.h"
#include "tests/player/player_runs.h"
#include "tests/support/ffmpeg_fixture.h"

namespace player {
namespace {

// No test runs without the program.
class WindowsProgram : public testing::Environment {
public:
    void SetUp() override {
        const char* program = std::getenv("QEL_WINDOWS_PLAY");
        ASSERT_TRUE(program != nullptr && std::filesystem::exists(program))
            << "QEL_WINDOWS_PLAY names no qel-play.exe: run this through tests/windows/run_host_under_wine.sh";
    }
};

testing::Environment* const kWindowsProgram = testing::AddGlobalTestEnvironment(new WindowsProgram);

struct BothRuns {
    PlayerRun onLinux;
    PlayerRun onWindows;
};

// The same run of each program, in folders of their own below `folder`.
// Wine takes the Unix paths as they are (drive Z:).
BothRuns PlayOnBoth(const std::filesystem::path& input, const std::filesystem::path& folder, PlayerSetup setup) {
    BothRuns runs;
    std::filesystem::create_directories(folder / "linux");
    std::filesystem::create_directories(folder / "windows");
    runs.onLinux = Play(input, folder / "linux", setup);
    setup.command = {"wine", std::getenv("QEL_WINDOWS_PLAY")};
    runs.onWindows = Play(input, folder / "windows", setup);
    for (const PlayerRun* run : {&runs.onLinux, &runs.onWindows})
        EXPECT_EQ(run->process.signal, 0) << (run == &runs.onLinux ? "qel-play" : "qel-play.exe") << " was killed\n" << run->process.errors;
    return runs;
}

std::vector<std::pair<std::int64_t, std::string>> Pictures(const PresentationLog& log, std::size_t first = 0,
                                                            std::size_t last = SIZE_MAX) {
    std::vector<std::pair<std::int64_t, std::string>> pictures;
    for (std::size_t index = first; index < log.pictures.size() && index < last; ++index)
        pictures.emplace_back(log.pictures[index].timestamp, log.pictures[index].md5);
    return pictures;
}

std::size_t Dropped(const PresentationLog& log) {
    std::size_t dropped = 0;
    for (const PresentedPicture& picture : log.pictures) dropped += !picture.shown;
    return dropped;
}

// The indexes of the first audio ranges of the two logs that begin at the
// same time (the sizes of both lists when none do).
std::pair<std::size_t, std::size_t> FirstCommonRange(const PresentationLog& a, const PresentationLog& b) {
    for (std::size_t i = 0; i < a.audio.size(); ++i)
        for (std::size_t j = 0; j < b.audio.size(); ++j)
            if (a.audio[i].timestamp == b.audio[j].timestamp) return {i, j};
    return {a.audio.size(), b.audio.size()};
}

class WindowsPlayback : public e2e::StreamCaseTest {};

TEST_P(WindowsPlayback, SamePicturesAndSamplesAsLinux) {
    PlayerSetup setup;
    setup.arguments = StreamArguments(GetParam().streams);
    const BothRuns runs = PlayOnBoth(m_file, m_folder.Path(), setup);
    ASSERT_EQ(runs.onLinux.process.exitCode, 0) << runs.onLinux.process.errors;
    ASSERT_EQ(runs.onWindows.process.exitCode, 0) << runs.onWindows.process.errors;
    EXPECT_FALSE(runs.onLinux.log.pictures.empty() && runs.onLinux.log.audio.empty()) << "nothing was played";
    EXPECT_EQ(Pictures(runs.onWindows.log), Pictures(runs.onLinux.log));
    if (GetParam().streams.audio >= 0) {
        // Where each starts in its first decoded block depends on the moment
        // its device starts (Wine starts slower): from the first range both
        // begin at the same time, the same samples.
        const auto [onLinux, onWindows] = FirstCommonRange(runs.onLinux.log, runs.onWindows.log);
        ASSERT_LT(onLinux, runs.onLinux.log.audio.size()) << "no audio range begins at the same time on both";
        const auto linuxSamples = PlayedSamples(runs.onLinux, onLinux), windowsSamples = PlayedSamples(runs.onWindows, onWindows);
        ASSERT_TRUE(linuxSamples.has_value()) << "Linux: the device's bytes do not match the log";
        ASSERT_TRUE(windowsSamples.has_value()) << "Windows: the device's bytes do not match the log";
        EXPECT_EQ(windowsSamples->size(), linuxSamples->size());
        EXPECT_TRUE(*windowsSamples == *linuxSamples) << "the samples played differ";
        std::printf("%s: the same %zu bytes of samples from %lld (100 ns); before, %zu range(s) on Linux, %zu under Wine\n",
                    GetParam().name, linuxSamples->size(), static_cast<long long>(runs.onLinux.log.audio[onLinux].timestamp),
                    onLinux, onWindows);
    } else {
        EXPECT_TRUE(runs.onWindows.log.audio.empty());
    }
    std::printf("%s: %zu pictures (%zu dropped under Wine, %zu on Linux), %zu audio ranges\n", GetParam().name,
                runs.onWindows.log.pictures.size(), Dropped(runs.onWindows.log), Dropped(runs.onLinux.log),
                runs.onWindows.log.audio.size());
}

INSTANTIATE_TEST_SUITE_P(Streams, WindowsPlayback,
                         testing::ValuesIn(e2e::CasesNamed({"wmv2_wmav2_asf", "wmv2_174x142_wmav2_mono_avi",
                                                            "msmpeg4v3_174x142_asf", "real_wmv3_wma2",
                                                            "real_vc1_advanced", "real_wma2"})),
                         e2e::CaseName);

// Clicks to 75 % and back to 10 %: each target is the click's place on the
// bar, so both programs seek to the same time. Which pictures come before
// the next click depends on the moment; the first ones, and the audio's
// first time, do not.
TEST(WindowsScriptedSession, ClicksOnTheBarSeekAsOnLinux) {
    const fixtures::FixtureFolder folder;
    const std::filesystem::path file = folder.Make("four.asf", KeyEachSecond(4));
    ASSERT_FALSE(file.empty()) << "ffmpeg could not make the clip";
    PlayerSetup setup;
    setup.script = "0.5 click 240 250\n1.5 click 32 250\n2.5 key q\n";
    const BothRuns runs = PlayOnBoth(file, folder.Path(), setup);
    ASSERT_EQ(runs.onWindows.process.exitCode, 0) << runs.onWindows.process.errors;
    ASSERT_EQ(runs.onLinux.process.exitCode, 0) << runs.onLinux.process.errors;
    const PresentationLog &linuxLog = runs.onLinux.log, &windowsLog = runs.onWindows.log;
    ASSERT_EQ(linuxLog.events.size(), 2u);
    ASSERT_EQ(windowsLog.events.size(), linuxLog.events.size());
    for (std::size_t index = 0; index < linuxLog.events.size(); ++index) {
        const LogEvent &onLinux = linuxLog.events[index], &onWindows = windowsLog.events[index];
        EXPECT_EQ(onWindows.kind, "seek");
        EXPECT_EQ(onWindows.target, onLinux.target);
        const std::size_t linuxEnd = index + 1 < linuxLog.events.size() ? linuxLog.events[index + 1].nextPicture : linuxLog.pictures.size();
        const std::size_t windowsEnd =
            index + 1 < windowsLog.events.size() ? windowsLog.events[index + 1].nextPicture : windowsLog.pictures.size();
        const std::size_t common = std::min(linuxEnd - onLinux.nextPicture, windowsEnd - onWindows.nextPicture);
        ASSERT_GE(common, 1u) << "no picture after the seek to " << onLinux.target;
        EXPECT_EQ(Pictures(windowsLog, onWindows.nextPicture, onWindows.nextPicture + common),
                  Pictures(linuxLog, onLinux.nextPicture, onLinux.nextPicture + common))
            << "after the seek to " << onLinux.target;
        ASSERT_LT(onLinux.nextAudio, linuxLog.audio.size());
        ASSERT_LT(onWindows.nextAudio, windowsLog.audio.size());
        EXPECT_EQ(windowsLog.audio[onWindows.nextAudio].timestamp, linuxLog.audio[onLinux.nextAudio].timestamp)
            << "the audio after the seek to " << onLinux.target;
        std::printf("seek to %s: %zu pictures alike, audio from %lld\n", onLinux.target.c_str(), common,
                    static_cast<long long>(linuxLog.audio[onLinux.nextAudio].timestamp));
    }
}

// The log and the script in a folder whose name is outside ASCII (and
// outside Windows' ANSI code page): the script's q ends both long before the
// clip's end, and the log tells the same first picture. Video only: SDL
// reads the disk driver's file name through the ANSI environment.
TEST(WindowsNames, LogAndScriptOutsideAscii) {
    const fixtures::FixtureFolder folder;
    fixtures::VideoClip video;
    video.codec = "wmv2";
    video.frames = 75;
    const std::filesystem::path file = folder.Make("clip.asf", fixtures::Clip{video, std::nullopt});
    ASSERT_FALSE(file.empty()) << "ffmpeg could not make the clip";
    PlayerSetup setup;
    setup.script = "0.3 key q\n";
    const BothRuns runs = PlayOnBoth(file, folder.Path() / "séance à l'écran ☃", setup);
    ASSERT_EQ(runs.onWindows.process.exitCode, 0) << runs.onWindows.process.errors;
    ASSERT_EQ(runs.onLinux.process.exitCode, 0) << runs.onLinux.process.errors;
    ASSERT_FALSE(runs.onWindows.log.pictures.empty()) << "no log under a name outside ASCII";
    ASSERT_FALSE(runs.onLinux.log.pictures.empty());
    EXPECT_LT(runs.onWindows.log.pictures.size(), 50u) << "the script's q did not end the playback";
    EXPECT_EQ(runs.onWindows.log.pictures.front().md5, runs.onLinux.log.pictures.front().md5);
}

class WindowsHostilePlayback : public testing::TestWithParam<e2e::HostileCase> {
protected:
    static void SetUpTestSuite() { s_bases = new e2e::HostileBases(); }
    static void TearDownTestSuite() { delete s_bases; }

    static inline e2e::HostileBases* s_bases = nullptr;
};

// The player's lines, which carry its name, without the carriage return
// Windows' text mode ends them with; SDL's notes about its disk driver and
// what Wine says of itself (Wine 10: XDG_RUNTIME_DIR) are not the player's.
std::set<std::string> PlayerLines(const std::string& errors) {
    std::set<std::string> lines;
    for (std::string line : e2e::LinesOf(errors)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("qel-play: ", 0) == 0) lines.insert(line);
    }
    return lines;
}

TEST_P(WindowsHostilePlayback, EndsAsOnLinux) {
    const fixtures::FixtureFolder folder;
    const std::filesystem::path input = s_bases->MakeCopy(GetParam(), folder.Path());
    ASSERT_FALSE(input.empty()) << "ffmpeg could not make the file";
    PlayerSetup setup;
    setup.timeLimitSeconds = 30;
    const BothRuns runs = PlayOnBoth(input, folder.Path(), setup);
    EXPECT_EQ(runs.onWindows.process.exitCode, runs.onLinux.process.exitCode) << runs.onWindows.process.errors;
    EXPECT_EQ(PlayerLines(runs.onWindows.process.errors), PlayerLines(runs.onLinux.process.errors));
}

INSTANTIATE_TEST_SUITE_P(Files, WindowsHostilePlayback, testing::ValuesIn(e2e::HostileCases()), e2e::HostileName);

}  // namespace
}  // namespace player
