// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The host reads every container of tools/ffmpeg-mingw/containers.txt: each
// stream case remuxed into each container that carries it decodes through
// the plug-in to the original's pictures and samples, in order and bit for
// bit. Their times differ, and --framemd5's time columns with them: ASF
// starts its clock at the preroll, AVI, WAV and xWMA give audio no times of
// their own, NUT and MP4 declare other frame rates (the durations), Matroska
// rounds to milliseconds, and transport streams start at 1.4 s; with several streams
// of a kind the host takes the one that carries packets; a stream whose
// sequence headers are nowhere is left out with one line while the others
// decode.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/container_cases.h"
#include "tests/e2e/decode_runs.h"
#include "tests/e2e/host_runs.h"
#include "tests/e2e/hostile_files.h"
#include "tests/support/ffmpeg_fixture.h"
#include "tests/support/missing_media.h"

namespace e2e {
namespace {

// Where the container's parser hands VC-1's end-of-sequence code on as a
// packet of its own (elementary and transport streams), the decoder gives
// the picture it held back for reordering: one more at the end than from the
// ASF original, whose last packet carries the code inside.
std::size_t AllowedExtraPictures(const ContainerCase& containerCase) {
    return containerCase.container.inBandHeaders && containerCase.videoCodec == "vc1" && containerCase.source.reordered ? 1 : 0;
}

using ContainerRemuxes = ContainerCaseTest;

TEST_P(ContainerRemuxes, DecodeToTheOriginalsPicturesAndSamples) {
    const std::vector<Argument> arguments = DecodeArguments();
    const Outcome original = RunHost(LinuxHost(), m_original, arguments, m_folder.Path());
    const Outcome remux = RunHost(LinuxHost(), m_remux, arguments, m_folder.Path());
    ASSERT_EQ(original.exitCode, 0) << testing::PrintToString(original.messages);
    ASSERT_EQ(remux.exitCode, 0) << testing::PrintToString(remux.messages);
    const auto originalLines = FramesByStream(original.files.at("frames.framemd5"));
    const auto remuxLines = FramesByStream(remux.files.at("frames.framemd5"));
    ASSERT_EQ(remuxLines.size(), originalLines.size());
    bool extra = false;
    for (std::size_t stream = 0; stream < originalLines.size(); ++stream) {
        const std::vector<std::string>& expected = originalLines[stream];
        const std::vector<std::string>& got = remuxLines[stream];
        const std::size_t allowed = stream == 0 && GetParam().video ? AllowedExtraPictures(GetParam()) : 0;
        ASSERT_GE(got.size(), expected.size()) << "output stream " << stream;
        ASSERT_LE(got.size(), expected.size() + allowed) << "output stream " << stream;
        extra = extra || got.size() > expected.size();
        const auto differ = std::mismatch(expected.begin(), expected.end(), got.begin());
        EXPECT_TRUE(differ.first == expected.end())
            << "output stream " << stream << ", line " << differ.first - expected.begin() << ": " << *differ.first << " became "
            << *differ.second;
    }
    if (!extra) {
        EXPECT_EQ(remux.output, original.output) << "the --md5 digests";
    }
}

INSTANTIATE_TEST_SUITE_P(Remuxes, ContainerRemuxes, testing::ValuesIn(ContainerCases()), ContainerCaseName);

bool HasLine(const Outcome& outcome, const std::string& text) {
    return std::any_of(outcome.messages.begin(), outcome.messages.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Two bit rates of one video: only the second carries packets.
class SeveralBitRates : public testing::Test {
protected:
    void SetUp() override {
        m_file = MakeSeveralBitRates(m_folder.Path());
        ASSERT_FALSE(m_file.empty()) << "ffmpeg could not make the file";
    }

    fixtures::FixtureFolder m_folder;
    std::filesystem::path m_file;
};

TEST_F(SeveralBitRates, TheStreamWithPacketsIsDecoded) {
    const Outcome chosen = RunHost(LinuxHost(), m_file, {Input(), Plain("--md5")}, m_folder.Path());
    const Outcome named = RunHost(LinuxHost(), m_file, {Input(), Plain("--md5"), Plain("--video"), Plain("1")}, m_folder.Path());
    ASSERT_EQ(chosen.exitCode, 0) << testing::PrintToString(chosen.messages);
    EXPECT_TRUE(HasLine(chosen, "video  stream 1  wmv2  176x144")) << testing::PrintToString(chosen.messages);
    EXPECT_EQ(chosen.output, named.output);
}

TEST_F(SeveralBitRates, ANamedStreamWithoutPacketsSaysSo) {
    const Outcome empty = RunHost(LinuxHost(), m_file, {Input(), Plain("--md5"), Plain("--video"), Plain("0")}, m_folder.Path());
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(HasLine(empty, "qel-decode: nothing could be decoded from <input>; stream 0 gave no pictures: the file holds no packet of it"))
        << testing::PrintToString(empty.messages);
    EXPECT_TRUE(empty.output.empty());
}

// VC-1 whose sequence headers neither the container nor the packets carry:
// nothing can decode it, and the one line says why.
TEST(MissingSequenceHeaders, NoneInTheContainerOrThePackets) {
    if (fixtures::SharedMedia("vc1-advanced-384x384.wmv").empty()) QEL_MEDIA_MISSING() << "../shared/media/vc1-advanced-384x384.wmv is not there";
    const fixtures::FixtureFolder folder;
    const std::filesystem::path ts = MakeHeaderlessVc1(folder.Path());
    ASSERT_FALSE(ts.empty()) << "ffmpeg could not make the file";
    const Outcome outcome = RunHost(LinuxHost(), ts, {Input(), Plain("--md5")}, folder.Path());
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{"qel-decode: <input>: nothing can be decoded; stream 0: no sequence header "
                                                         "for this vc1 stream, neither in the container nor in the file's first "
                                                         "4096 packets"});
    EXPECT_TRUE(outcome.output.empty());
}

// VC-1 beside WMA in Matroska, its codec-private headers zeroed: the video is
// left out with one line, the audio decodes as from the intact file.
TEST(MissingSequenceHeaders, ZeroedInMatroskaAndTheAudioStillDecodes) {
    const std::filesystem::path vc1 = fixtures::SharedMedia("vc1-advanced-384x384.wmv");
    if (vc1.empty()) QEL_MEDIA_MISSING() << "../shared/media/vc1-advanced-384x384.wmv is not there";
    const fixtures::FixtureFolder folder;
    const std::filesystem::path mkv = folder.Path() / "intact.mkv", zeroed = folder.Path() / "zeroed.mkv";
    ASSERT_TRUE(fixtures::RunFfmpeg("-i " + Quoted(vc1) + " -f lavfi -i sine=frequency=440:duration=0.6 -map 0:v -map 1:a " +
                                    "-c:v copy -c:a wmav2 " + Quoted(mkv)));
    WriteFile(zeroed, WithStartCodesZeroed(ReadFile(mkv), 0x0F, 1));
    const Outcome intact = RunHost(LinuxHost(), mkv, {Input(), Plain("--md5"), Plain("--no-video")}, folder.Path());
    const Outcome outcome = RunHost(LinuxHost(), zeroed, {Input(), Plain("--md5")}, folder.Path());
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(HasLine(outcome, "qel-decode: stream 0: the plug-in's WVC1 decoder could not be set up for this stream; video left out"))
        << testing::PrintToString(outcome.messages);
    EXPECT_EQ(outcome.output, intact.output);
    EXPECT_NE(intact.output.find("  audio"), std::string::npos);
}

}  // namespace
}  // namespace e2e
