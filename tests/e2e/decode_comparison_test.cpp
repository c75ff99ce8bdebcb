// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Every stream decoded through the plug-in by qel-decode matches a decode
// that does not go through it: the direct libavcodec decode picture for
// picture and sample for sample, and the ffmpeg CLI where their bits agree.
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/e2e/comparisons.h"
#include "tests/e2e/stream_cases.h"

namespace e2e {
namespace {

// The CLI picks another IDCT for the MPEG-4 family and WMV1: the pictures
// differ in the last bits, which P-pictures carry on. Measured over these
// one-second fixtures: above 45 dB.
constexpr double kOtherIdctPsnr = 40.0;
// Float WMA on i386 (x87) and amd64 (SSE) rounds apart by 1 LSB now and then:
// measured up to 2 samples in 10,000 on the real files and up to 12 in 10,000
// on the full-scale synthetic sweeps.
constexpr int kFloatRoundingLargest = 1;
constexpr double kFloatRoundingShare = 2e-3;
// The container's clock ticks in milliseconds; the decoder objects time
// blocks in 100-ns units, so the first block may fall between two ticks.
constexpr std::int64_t kOneMillisecond = 10'000;
// The plug-in moves a block's time by at most 0.1 s to join it.
constexpr std::int64_t kJoiningReach = 1'000'000;

class DecodeComparison : public StreamCaseTest {};
class CommandLineComparison : public StreamCaseTest {};
class AudioTiming : public StreamCaseTest {};

TEST_P(DecodeComparison, MatchesTheDirectDecode) {
    const StreamCase& streamCase = GetParam();
    const Decoded reference = DecodeDirectly(m_file, streamCase.streams, m_folder.Path());
    ASSERT_EQ(reference.process.exitCode, 0) << reference.process.errors;
    const Decoded plugin = DecodeThroughPlugin(m_file, streamCase.streams, m_folder.Path());
    if (!DeliversAnything(reference)) return ExpectNothingDecoded(plugin);
    ASSERT_EQ(plugin.process.exitCode, 0) << plugin.process.errors;
    if (streamCase.streams.video >= 0) {
        EXPECT_GT(plugin.pictures.size(), 0u);
        ExpectSamePictures(plugin, reference);
        EXPECT_EQ(reference.drainedPictures, streamCase.reordered ? 1 : 0) << "pictures held back for reordering";
    }
    if (streamCase.streams.audio >= 0) ExpectSameSamples(plugin, reference);
}

TEST_P(CommandLineComparison, MatchesTheCommandLineTool) {
    const StreamCase& streamCase = GetParam();
    ToolOptions options;
    options.pictures = streamCase.cliPictures == CliPictureMatch::Close;
    const Decoded plugin = DecodeThroughPlugin(m_file, streamCase.streams, m_folder.Path(), options);
    // Only a stream whose decode comes whole from the drain gives nothing.
    if (plugin.process.exitCode != 0 && !DeliversAnything(DecodeDirectly(m_file, streamCase.streams, m_folder.Path())))
        return ExpectNothingDecoded(plugin);
    ASSERT_EQ(plugin.process.exitCode, 0) << plugin.process.errors;
    // The CLI drains at the end; the plug-in holds back what the reorder delay keeps.
    const std::size_t heldBack = streamCase.reordered ? 1 : 0;
    if (streamCase.streams.video >= 0 && streamCase.cliPictures == CliPictureMatch::Exact) {
        const std::vector<std::string> cli = CliPictureMd5s(m_file, streamCase.streams.video, m_folder.Path());
        ASSERT_EQ(plugin.pictures.size(), cli.size() - heldBack);
        for (std::size_t i = 0; i < plugin.pictures.size(); ++i)
            ASSERT_EQ(plugin.pictures[i].md5, cli[i]) << "picture " << i << " differs from the CLI's";
    }
    if (streamCase.streams.video >= 0 && streamCase.cliPictures == CliPictureMatch::Close) {
        const Y4m y4m = ReadY4m(m_folder.Path() / "plugin.y4m");
        const auto cli = CliPictures(m_file, streamCase.streams.video, y4m.width, y4m.height, m_folder.Path());
        ASSERT_EQ(plugin.i420.size(), cli.size() - heldBack);
        for (std::size_t i = 0; i < plugin.i420.size(); ++i) ASSERT_GE(Psnr(cli[i], plugin.i420[i]), kOtherIdctPsnr) << "picture " << i;
    }
    if (streamCase.streams.audio >= 0 && streamCase.cliAudio != CliAudioMatch::None) {
        const std::vector<std::uint8_t> cli = CliPcm(m_file, streamCase.streams.audio, m_folder.Path());
        ASSERT_LE(plugin.pcm.size(), cli.size());
        const SampleDifferences differences = CompareSamples(plugin.pcm, cli);
        EXPECT_EQ(differences.compared, plugin.pcm.size() / 2);
        if (streamCase.cliAudio == CliAudioMatch::Exact) {
            EXPECT_EQ(differences.differing, 0u);
        } else {
            EXPECT_LE(differences.largest, kFloatRoundingLargest);
            EXPECT_LE(static_cast<double>(differences.differing), kFloatRoundingShare * static_cast<double>(differences.compared))
                << differences.differing << " of " << differences.compared << " samples differ";
        }
    }
}

// Audio blocks carry their frames' times, joined: each block starts where the
// one before it ended (these streams have no gaps). The lossless, Pro and
// Voice decoders split packets into frames of which libavcodec stamps only
// the first (WMA Pro none of its first packet's): every block has a time all
// the same.
TEST_P(AudioTiming, AudioBlocksAreJoined) {
    const StreamCase& streamCase = GetParam();
    const StreamChoice audio{-1, streamCase.streams.audio};
    const Decoded reference = DecodeDirectly(m_file, audio, m_folder.Path());
    ASSERT_EQ(reference.process.exitCode, 0) << reference.process.errors;
    const Decoded plugin = DecodeThroughPlugin(m_file, audio, m_folder.Path());
    // All of such a stream's audio comes from the drain at its end.
    if (!DeliversAnything(reference)) return ExpectNothingDecoded(plugin);
    ASSERT_EQ(plugin.process.exitCode, 0) << plugin.process.errors;
    ASSERT_FALSE(plugin.audioBlocks.empty());
    ASSERT_LE(plugin.audioBlocks.size(), reference.audioBlocks.size());
    for (std::size_t i = 0; i < plugin.audioBlocks.size(); ++i) {
        const FrameLine& block = plugin.audioBlocks[i];
        const FrameLine& frame = reference.audioBlocks[i];
        ASSERT_EQ(block.size, frame.size) << "block " << i << ": one block per decoded frame";
        ASSERT_GE(block.time, 0) << "block " << i << " has no time";
        if (frame.time >= 0) {
            EXPECT_LE(std::llabs(block.time - frame.time), kJoiningReach + kOneMillisecond) << "block " << i;
        }
        if (i == 0) continue;
        const FrameLine& previous = plugin.audioBlocks[i - 1];
        ASSERT_EQ(block.time, previous.time + previous.duration) << "block " << i << " is not joined";
    }
    std::size_t bytes = 0;
    for (const FrameLine& block : plugin.audioBlocks) bytes += static_cast<std::size_t>(block.size);
    EXPECT_EQ(bytes, plugin.pcm.size()) << "block sizes add up to the samples written";
}

INSTANTIATE_TEST_SUITE_P(Streams, DecodeComparison, testing::ValuesIn(StreamCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Streams, CommandLineComparison, testing::ValuesIn(CasesWhere([](const StreamCase& streamCase) {
                             return streamCase.cliPictures != CliPictureMatch::None || streamCase.cliAudio != CliAudioMatch::None;
                         })),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Streams, AudioTiming,
                         testing::ValuesIn(CasesWhere([](const StreamCase& streamCase) { return streamCase.streams.audio >= 0; })),
                         CaseName);

}  // namespace
}  // namespace e2e
