// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A file played from start to end with nobody touching anything: every
// picture is shown, in order, and is the picture qel-decode decodes; none is
// dropped; the samples the audio device was given are qel-decode's samples
// exactly, with silence only before, between (while waiting for the first
// samples) and after them; and nearly every picture is shown within one
// picture duration of the audio clock. When the sound ends first, the
// pictures go on against the system clock.
#include <cstdio>

#include <gtest/gtest.h>

#include "tests/e2e/stream_cases.h"
#include "tests/player/playback_checks.h"
#include "tests/player/player_runs.h"
#include "tests/support/ffmpeg_fixture.h"

namespace player {
namespace {

class QuietPlayback : public e2e::StreamCaseTest {};

TEST_P(QuietPlayback, ShowsEveryPictureAndPlaysEverySampleInSync) {
    const e2e::StreamCase& streamCase = GetParam();
    const e2e::Decoded reference = e2e::DecodeThroughPlugin(m_file, streamCase.streams, m_folder.Path());
    ASSERT_EQ(reference.process.exitCode, 0) << reference.process.errors;

    PlayerSetup setup;
    setup.arguments = StreamArguments(streamCase.streams);
    setup.arguments.push_back("--stats");
    const PlayerRun run = Play(m_file, m_folder.Path(), setup);
    ASSERT_EQ(run.process.signal, 0) << "qel-play was killed\n" << run.process.errors;
    ASSERT_EQ(run.process.exitCode, 0) << run.process.errors;
    // --stats: the terminal's account agrees with the log's.
    const std::vector<std::string> stats = e2e::LinesOf(run.process.output);
    ASSERT_FALSE(stats.empty());
    EXPECT_EQ(stats.back(), "qel-play: " + std::to_string(run.log.pictures.size()) + " pictures shown, 0 dropped");

    std::vector<std::string> shown;
    std::vector<std::int64_t> times;
    for (const PresentedPicture& picture : run.log.pictures) {
        EXPECT_TRUE(picture.shown) << "dropped the picture at " << picture.timestamp;
        shown.push_back(picture.md5);
        times.push_back(picture.timestamp);
    }
    std::vector<std::string> decoded;
    std::vector<std::int64_t> decodedTimes;
    for (const e2e::FrameLine& picture : reference.pictures) {
        decoded.push_back(picture.md5);
        decodedTimes.push_back(picture.time);
    }
    EXPECT_EQ(shown, decoded);
    EXPECT_EQ(times, decodedTimes);

    if (streamCase.streams.audio >= 0) {
        const auto samples = PlayedSamples(run);
        ASSERT_TRUE(samples.has_value()) << "the device's bytes do not match the log";
        EXPECT_EQ(samples->size(), reference.pcm.size());
        EXPECT_TRUE(*samples == reference.pcm) << "the samples played differ from qel-decode's";
    } else {
        EXPECT_TRUE(run.log.audio.empty());
    }

    if (streamCase.streams.video >= 0) {
        const SyncFigures sync = Sync(run.log, PictureDuration(reference.pictures));
        RecordProperty("sync", sync.Text());
        std::printf("%s: %s\n", streamCase.name, sync.Text().c_str());
        EXPECT_GE(sync.Fraction(), 0.99) << sync.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, QuietPlayback,
                         testing::ValuesIn(e2e::CasesNamed({"wmv2_wmav2_asf", "wmv2_174x142_wmav2_mono_avi", "real_wmv3_wma2",
                                                            "real_vc1_advanced", "real_wma2"})),
                         e2e::CaseName);

}  // namespace
}  // namespace player

namespace player {
namespace {

// Sound that ends a second before the pictures: the clock runs on without it,
// and the last second's pictures are shown on time, none dropped.
TEST(ShortSound, PicturesGoOnWhenTheAudioEnds) {
    const fixtures::FixtureFolder folder;
    // Each input ends by itself: a fixture clip's -t would cut both.
    const std::filesystem::path input = folder.Path() / "short-sound.asf";
    ASSERT_TRUE(fixtures::RunFfmpeg("-f lavfi -i testsrc2=size=176x144:rate=25 -f lavfi -i sine=frequency=440:duration=1 "
                                    "-frames:v 50 -c:v wmv2 -c:a wmav2 '" + input.string() + "'"))
        << "ffmpeg could not make the clip";
    const e2e::Decoded reference = e2e::DecodeThroughPlugin(input, {0, 1}, folder.Path());
    ASSERT_EQ(reference.process.exitCode, 0) << reference.process.errors;
    ASSERT_FALSE(reference.audioBlocks.empty());

    const PlayerRun run = Play(input, folder.Path());
    ASSERT_EQ(run.process.signal, 0) << "qel-play was killed\n" << run.process.errors;
    ASSERT_EQ(run.process.exitCode, 0) << run.process.errors;
    ASSERT_EQ(run.log.pictures.size(), reference.pictures.size());
    const std::int64_t audioEnd = reference.audioBlocks.back().time + reference.audioBlocks.back().duration;
    std::size_t afterTheSound = 0;
    for (const PresentedPicture& picture : run.log.pictures) {
        EXPECT_TRUE(picture.shown) << "dropped the picture at " << picture.timestamp;
        if (picture.timestamp > audioEnd) ++afterTheSound;
    }
    EXPECT_GE(afterTheSound, 20u) << "the clip's pictures do not outlast its sound";
    const SyncFigures sync = Sync(run.log, PictureDuration(reference.pictures));
    std::printf("short sound: %s\n", sync.Text().c_str());
    EXPECT_EQ(sync.within, sync.pictures) << sync.Text();
}

}  // namespace
}  // namespace player
