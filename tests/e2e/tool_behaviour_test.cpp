// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What qel-decode promises its user beyond the pictures themselves: one-line
// errors with a non-zero exit and no output left behind, MD5s that match the
// command-line tools', outputs other programs read, a contact sheet.
#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "tests/e2e/comparisons.h"
#include "tests/e2e/decode_runs.h"
#include "tests/support/ffmpeg_fixture.h"
#include "tests/support/missing_media.h"
#include "tools/qel-decode/md5.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace e2e {
namespace {

fixtures::Clip Wmv2WithWma2(int frames) {
    fixtures::Clip clip;
    clip.video = fixtures::VideoClip{};
    clip.video->codec = "wmv2";
    clip.video->frames = frames;
    clip.audio = fixtures::AudioClip{};
    clip.audio->codec = "wmav2";
    return clip;
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

// The first word of a command's standard output.
std::string FirstWordOf(const std::string& command) {
    std::string word;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char text[128] = {};
        if (std::fscanf(pipe, "%127s", text) == 1) word = text;
        pclose(pipe);
    }
    return word;
}

struct FailureCase {
    const char* name;
    const char* input;  // in the case's folder
    std::vector<std::string> arguments;
    const char* message;  // a part of the one line on standard error
};

void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

const FailureCase kFailures[] = {
    {"missing_file", "absent.wmv", {}, "cannot open"},
    {"not_a_media_file", "notes.wmv", {}, "is not a media file"},
    {"unsupported_codecs", "mpeg1.mpg", {}, "nothing to decode"},
    {"unsupported_codec_asked_for", "mpeg1.mpg", {"--video", "0"}, "no decoder for this codec"},
    {"no_such_stream", "clip.asf", {"--audio", "7"}, "there is no stream 7"},
    {"decoder_cannot_be_set_up", "clip.asf", {"--fourcc", "WSP2"}, "could not be set up"},
    {"unknown_fourcc", "clip.asf", {"--fourcc", "h264"}, "has no decoder for 'h264'"},
};

class ToolFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(ToolFailures, OneLineNonZeroExitAndNoOutputLeft) {
    const FailureCase& failure = GetParam();
    fixtures::FixtureFolder folder;
    ASSERT_FALSE(folder.Make("clip.asf", Wmv2WithWma2(5)).empty());
    ASSERT_TRUE(fixtures::RunFfmpeg("-f lavfi -i testsrc2=size=64x48 -f lavfi -i sine -t 0.2 -c:v mpeg1video -c:a mp2 '" +
                                    (folder.Path() / "mpeg1.mpg").string() + "'"));
    WriteFile(folder.Path() / "notes.wmv", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'i', 'l', 'm', '\n'});
    const std::vector<std::filesystem::path> before = FilesIn(folder.Path());

    std::vector<std::string> argv = {ToolPath(), (folder.Path() / failure.input).string(), "-o",
                                     (folder.Path() / "out.y4m").string(), "-a", (folder.Path() / "out.wav").string()};
    argv.insert(argv.end(), failure.arguments.begin(), failure.arguments.end());
    const ProcessResult result = RunProgram(argv);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.errors.rfind("qel-decode: ", 0), 0u) << result.errors;
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_NE(result.errors.find(failure.message), std::string::npos) << result.errors;
    EXPECT_EQ(FilesIn(folder.Path()), before) << "an output, or a temporary file, was left behind";
}

std::string FailureName(const testing::TestParamInfo<FailureCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Inputs, ToolFailures, testing::ValuesIn(kFailures), FailureName);

// --md5 gives what `ffmpeg ... | md5sum` gives for the pictures (WMV2, whose
// bits the CLI shares) and the digest of the direct decode's samples (all
// but the last frame, which only a drain gives); the Y4M and the WAV written
// in the same run read back through the CLI to the same digests.
TEST(ToolOutputs, Md5sMatchTheCommandLineToolsAndTheFilesReadBack) {
    fixtures::FixtureFolder folder;
    const std::filesystem::path file = folder.Make("clip.asf", Wmv2WithWma2(25));
    ASSERT_FALSE(file.empty());
    const std::filesystem::path y4m = folder.Path() / "out.y4m";
    const std::filesystem::path wav = folder.Path() / "out.wav";
    const ProcessResult result = RunProgram({ToolPath(), file.string(), "--md5", "-o", y4m.string(), "-a", wav.string()});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    char video[33] = {};
    char audio[33] = {};
    ASSERT_EQ(std::sscanf(result.output.c_str(), "%32s  video\n%32s  audio", video, audio), 2) << result.output;

    const std::string quoted = "'" + file.string() + "'";
    EXPECT_EQ(video, FirstWordOf("ffmpeg -nostdin -v error -i " + quoted +
                                 " -map 0:0 -fps_mode passthrough -f rawvideo -pix_fmt yuv420p - | md5sum"));
    Decoded reference = DecodeDirectly(file, {-1, 1}, folder.Path());
    ASSERT_EQ(reference.process.exitCode, 0);
    reference.pcm.resize(reference.pcm.size() - reference.drainedPcmBytes);
    EXPECT_EQ(audio, Md5Hex(reference.pcm));

    EXPECT_EQ(video, FirstWordOf("ffmpeg -nostdin -v error -i '" + y4m.string() + "' -f rawvideo - | md5sum"));
    EXPECT_EQ(audio, FirstWordOf("ffmpeg -nostdin -v error -i '" + wav.string() + "' -f s16le - | md5sum"));

    // The summary counts what was written.
    const std::string pictures = " " + std::to_string(ReadY4m(y4m).pictures.size()) + " pictures ";
    const std::string samples = " " + std::to_string(reference.pcm.size() / 4) + " samples ";
    EXPECT_NE(result.errors.find(pictures), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find(samples), std::string::npos) << result.errors;
}

// Above two channels the WAV is WAVE_FORMAT_EXTENSIBLE with the stream's
// speakers (5.1: front left, right, centre, LFE, back left, right), as
// ffprobe reads it back, and its samples are the direct decode's; stereo
// keeps the plain 44-byte header.
TEST(ToolOutputs, WavOfMoreThanTwoChannelsNamesTheSpeakers) {
    fixtures::FixtureFolder folder;
    const std::filesystem::path file = fixtures::SharedMedia("wmapro-6ch-48k-cut.wma");
    if (file.empty()) QEL_MEDIA_MISSING() << "../shared/media/wmapro-6ch-48k-cut.wma is not there";
    const std::filesystem::path wav = folder.Path() / "out.wav";
    const ProcessResult result = RunProgram({ToolPath(), file.string(), "-a", wav.string()});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const std::vector<std::uint8_t> bytes = ReadFile(wav);
    ASSERT_GE(bytes.size(), 68u);
    const auto at16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    EXPECT_EQ(at16(20), 0xFFFE) << "not WAVE_FORMAT_EXTENSIBLE";
    EXPECT_EQ(at16(22), 6);
    EXPECT_EQ(at16(40) | at16(42) << 16, 0x3F) << "channel mask";
    const std::string probe = "ffprobe -v error -show_entries stream=codec_name,channels,channel_layout -of csv=p=0 '";
    EXPECT_EQ(FirstWordOf(probe + wav.string() + "'"), "pcm_s16le,6,5.1");

    Decoded reference = DecodeDirectly(file, {-1, 0}, folder.Path());
    ASSERT_EQ(reference.process.exitCode, 0) << reference.process.errors;
    ASSERT_GT(reference.pcm.size(), reference.drainedPcmBytes);
    reference.pcm.resize(reference.pcm.size() - reference.drainedPcmBytes);
    EXPECT_TRUE(WavSamples(wav) == reference.pcm) << "the samples differ from the direct decode";

    const fixtures::Clip stereo = fixtures::Clip{std::nullopt, fixtures::AudioClip{"wmav2", 44100, 2, 0.5}};
    const std::filesystem::path made = folder.Make("stereo.asf", stereo);
    ASSERT_FALSE(made.empty());
    ASSERT_EQ(RunProgram({ToolPath(), made.string(), "-a", wav.string()}).exitCode, 0);
    const std::vector<std::uint8_t> plain = ReadFile(wav);
    ASSERT_GE(plain.size(), 44u);
    EXPECT_EQ(plain[20] | plain[21] << 8, 1) << "stereo is plain PCM";
    EXPECT_EQ(plain[16], 16) << "the canonical 16-byte format chunk";
}

// QEL_DECODER_TRACE: every call the decoder objects answer, on standard
// error, a refused one with its result; unset, not a line.
TEST(ToolOutputs, DecoderTraceShowsEveryCallAndItsResult) {
    fixtures::FixtureFolder folder;
    const std::filesystem::path file = folder.Make("clip.asf", Wmv2WithWma2(5));
    ASSERT_FALSE(file.empty());
    // The speech decoder refuses the WMA 2 stream (DMO_E_TYPE_NOT_ACCEPTED).
    const std::vector<std::string> argv = {ToolPath(), file.string(), "--fourcc", "WSP1", "--no-video"};
    const ProcessResult traced = RunProgram(argv, {{"QEL_DECODER_TRACE", "1"}});
    EXPECT_NE(traced.errors.find("SetInputType(0, {0x0000000A, format "), std::string::npos) << traced.errors;
    EXPECT_NE(traced.errors.find(") = 0x80040205\n"), std::string::npos) << "the refusal's result:\n" << traced.errors;
    const ProcessResult decoding = RunProgram({ToolPath(), file.string(), "--no-video"}, {{"QEL_DECODER_TRACE", "1"}});
    ASSERT_EQ(decoding.exitCode, 0) << decoding.errors;
    for (const char* call : {"SetOutputType(0, {0x00000001, ", "GetInputStatus(0) flags 0x1 = 0x00000000",
                             "ProcessInput(0, ", "ProcessOutput(flags 0x0, 1 buffer) "})
        EXPECT_NE(decoding.errors.find(call), std::string::npos) << call;
    for (const char* unset : {"", "0"}) {
        const ProcessResult quiet = RunProgram(argv, {{"QEL_DECODER_TRACE", unset}});
        EXPECT_EQ(quiet.errors.find("SetInputType"), std::string::npos) << quiet.errors;
    }
}

// --fourcc hands the stream to the named decoder: MPEG-4 under the M4S2 tag
// through the mp4s decoder (the same decoder object) gives the same pictures.
TEST(ToolOutputs, FourccChoosesTheDecoder) {
    fixtures::FixtureFolder folder;
    fixtures::Clip clip;
    clip.video = fixtures::VideoClip{};
    clip.video->codec = "mpeg4";
    clip.video->extra = "-tag:v M4S2";
    const std::filesystem::path file = folder.Make("clip.avi", clip);
    ASSERT_FALSE(file.empty());
    const ProcessResult mapped = RunProgram({ToolPath(), file.string(), "--md5"});
    const ProcessResult chosen = RunProgram({ToolPath(), file.string(), "--md5", "--fourcc", "mp4s"});
    ASSERT_EQ(mapped.exitCode, 0) << mapped.errors;
    ASSERT_EQ(chosen.exitCode, 0) << chosen.errors;
    EXPECT_EQ(chosen.output, mapped.output);
    EXPECT_NE(mapped.errors.find(" m4s2 "), std::string::npos) << mapped.errors;
    EXPECT_NE(chosen.errors.find(" mp4s "), std::string::npos) << chosen.errors;
}

// The project's version and licence (the one LICENSES/ holds), then each
// FFmpeg library as this process has it loaded: the same shared libraries
// qel-decode runs on.
TEST(ToolOutputs, VersionNamesTheProjectItsLicenceAndTheLibrariesItRunsOn) {
    const auto line = [](const char* name, unsigned version) {
        return std::string(name) + " " + std::to_string(AV_VERSION_MAJOR(version)) + "." +
               std::to_string(AV_VERSION_MINOR(version)) + "." + std::to_string(AV_VERSION_MICRO(version)) + "\n";
    };
    const ProcessResult result = RunProgram({ToolPath(), "--version"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.output, std::string("qel-decode ") + QEL_PROJECT_VERSION + "\n" +
                                 "licence: LGPL-2.1-or-later (GNU Lesser General Public License, version 2.1 or later)\n" +
                                 line("libavformat", avformat_version()) + line("libavcodec", avcodec_version()) +
                                 line("libavutil", avutil_version()) + line("libswscale", swscale_version()));
    EXPECT_EQ(result.errors, "");
}

struct SheetCase {
    int pictures;
    int columns;
    int rows;
};

class ContactSheet : public testing::TestWithParam<SheetCase> {};

// Tiles of the picture's size (176x144 is below the largest tile) with a
// 4-pixel gap; at most 16 of them, in a square-ish grid.
TEST_P(ContactSheet, IsAPngOfTheExpectedGrid) {
    fixtures::FixtureFolder folder;
    const std::filesystem::path file = folder.Make("clip.asf", Wmv2WithWma2(GetParam().pictures));
    ASSERT_FALSE(file.empty());
    const std::filesystem::path png = folder.Path() / "sheet.png";
    const ProcessResult result = RunProgram({ToolPath(), file.string(), "--snapshot", png.string()});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const std::string size = FirstWordOf("ffprobe -v error -show_entries stream=codec_name,width,height -of csv=p=0:s=x '" +
                                         png.string() + "'");
    EXPECT_EQ(size, "pngx" + std::to_string(4 + GetParam().columns * (176 + 4)) + "x" +
                        std::to_string(4 + GetParam().rows * (144 + 4)));
}

INSTANTIATE_TEST_SUITE_P(Pictures, ContactSheet,
                         testing::Values(SheetCase{75, 4, 4}, SheetCase{5, 3, 2}, SheetCase{1, 1, 1}));

}  // namespace
}  // namespace e2e
