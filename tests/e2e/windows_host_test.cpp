// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// qel-decode.exe under Wine against qel-decode on Linux, on the same files:
// every stream case and every hostile file gives the same exit status, the
// same --md5 and --framemd5 bytes, the same output files and the same
// messages; and the decoder objects' trace shows in Wine's debug output.
// Run by tests/windows/run_host_under_wine.sh, which makes the Wine
// prefix, registers the decoder objects and names the program in
// QEL_WINDOWS_DECODE.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/container_cases.h"
#include "tests/e2e/decode_runs.h"
#include "tests/e2e/host_runs.h"
#include "tests/e2e/hostile_cases.h"
#include "tests/e2e/stream_cases.h"
#include "tests/support/ffmpeg_fixture.h"
#include "tests/support/missing_media.h"

namespace e2e {
namespace {

// No test runs without the program.
class WindowsProgram : public testing::Environment {
public:
    void SetUp() override {
        const char* program = std::getenv("QEL_WINDOWS_DECODE");
        ASSERT_TRUE(program != nullptr && std::filesystem::exists(program))
            << "QEL_WINDOWS_DECODE names no qel-decode.exe: run this through tests/windows/run_host_under_wine.sh";
    }
};

testing::Environment* const kWindowsProgram = testing::AddGlobalTestEnvironment(new WindowsProgram);

// WMA Voice calls powf, expf and cos while it decodes, and the mingw build's
// libm (msvcrt's) rounds some of their results apart from glibc's: now and
// then a sample one LSB apart (77 of 22080 measured on the shared sample).
// Only its samples may differ, by that much.
constexpr const char* kLibmRoundingCase = "real_wmavoice";
constexpr int kLibmRoundingLsb = 1;
constexpr double kLibmRoundingShare = 0.01;  // of the samples

// The outcome with every audio digest (standard output, frame lines) and the
// WAV file taken out.
Outcome WithoutAudioDigests(Outcome outcome, const std::string& wav) {
    outcome.files.erase(wav);
    std::string output;
    for (const std::string& line : LinesOf(outcome.output))
        output += (line.size() > 32 && line.substr(32) == "  audio" ? "<md5>  audio" : line) + "\n";
    outcome.output = output;
    Bytes& frames = outcome.files.at("frames.framemd5");
    std::string text;
    std::string audioStream = "none";
    for (const std::string& line : LinesOf(std::string(frames.begin(), frames.end()))) {
        if (const std::size_t at = line.find(": audio"); line.rfind("#media_type ", 0) == 0 && at != std::string::npos)
            audioStream = line.substr(12, at - 12) + ", ";
        text += (line.rfind(audioStream, 0) == 0 ? line.substr(0, line.rfind(", ") + 2) + "<md5>" : line) + "\n";
    }
    frames.assign(text.begin(), text.end());
    return outcome;
}

void ExpectSamplesWithinLibmRounding(const Bytes& linuxWav, const Bytes& windowsWav) {
    ASSERT_EQ(windowsWav.size(), linuxWav.size());
    ASSERT_GE(linuxWav.size(), 44u);
    EXPECT_TRUE(std::equal(linuxWav.begin(), linuxWav.begin() + 44, windowsWav.begin())) << "the WAV headers differ";
    std::size_t samples = (linuxWav.size() - 44) / 2, differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        const auto sample = [i](const Bytes& wav) { return static_cast<std::int16_t>(wav[44 + 2 * i] | wav[45 + 2 * i] << 8); };
        const int difference = std::abs(sample(linuxWav) - sample(windowsWav));
        largest = std::max(largest, difference);
        differing += difference != 0;
    }
    EXPECT_LE(largest, kLibmRoundingLsb);
    EXPECT_LE(static_cast<double>(differing), kLibmRoundingShare * static_cast<double>(samples)) << differing << " of " << samples;
}

// Every stream the end-to-end tests decode: digests and frame lines.
using WindowsHostStreams = StreamCaseTest;

TEST_P(WindowsHostStreams, SameDigestsAndFrameLinesAsLinux) {
    std::vector<Argument> arguments = {Input(), Plain("--md5"), Plain("--framemd5"), Output("frames.framemd5")};
    if (GetParam().name != std::string(kLibmRoundingCase)) {
        ExpectSameOutcome(RunHost(LinuxHost(), m_file, arguments, m_folder.Path()),
                          RunHost(WindowsHost(), m_file, arguments, m_folder.Path()));
        return;
    }
    const std::string wav = "audio.wav";
    arguments.insert(arguments.end(), {Plain("-a"), Output(wav)});
    const Outcome linux = RunHost(LinuxHost(), m_file, arguments, m_folder.Path());
    const Outcome windows = RunHost(WindowsHost(), m_file, arguments, m_folder.Path());
    ASSERT_EQ(linux.exitCode, 0) << testing::PrintToString(linux.messages);
    ASSERT_TRUE(windows.files.count(wav) == 1 && windows.files.count("frames.framemd5") == 1)
        << testing::PrintToString(windows.messages);
    ExpectSameOutcome(WithoutAudioDigests(linux, wav), WithoutAudioDigests(windows, wav));
    ExpectSamplesWithinLibmRounding(linux.files.at(wav), windows.files.at(wav));
}

INSTANTIATE_TEST_SUITE_P(Streams, WindowsHostStreams, testing::ValuesIn(StreamCases()), CaseName);

// Every container case: qel-decode.exe reads each remux as qel-decode does,
// which decodes it to the original's pictures and samples (container_test).
// Its libm-rounded WMA Voice samples are left to the stream case above.
using WindowsHostContainers = ContainerCaseTest;

TEST_P(WindowsHostContainers, SameDigestsAndFrameLinesAsLinux) {
    if (GetParam().source.name == std::string(kLibmRoundingCase)) GTEST_SKIP() << "compared within libm's rounding above";
    const std::vector<Argument> arguments = DecodeArguments();
    const Outcome linux = RunHost(LinuxHost(), m_remux, arguments, m_folder.Path());
    ASSERT_EQ(linux.exitCode, 0) << testing::PrintToString(linux.messages);
    ExpectSameOutcome(linux, RunHost(WindowsHost(), m_remux, arguments, m_folder.Path()));
}

INSTANTIATE_TEST_SUITE_P(Remuxes, WindowsHostContainers, testing::ValuesIn(ContainerCases()), ContainerCaseName);

// The stream choice among several bit rates, a named stream without packets
// and VC-1 without sequence headers: the same choice and lines.
TEST(WindowsHostStreamChoice, SameChoiceAndLinesAsLinux) {
    const fixtures::FixtureFolder folder;
    const std::filesystem::path bitRates = MakeSeveralBitRates(folder.Path());
    ASSERT_FALSE(bitRates.empty()) << "ffmpeg could not make the file";
    for (const std::vector<Argument>& arguments :
         {std::vector<Argument>{Input(), Plain("--md5")}, std::vector<Argument>{Input(), Plain("--md5"), Plain("--video"), Plain("0")}})
        ExpectSameOutcome(RunHost(LinuxHost(), bitRates, arguments, folder.Path()),
                          RunHost(WindowsHost(), bitRates, arguments, folder.Path()));
    const std::filesystem::path headerless = MakeHeaderlessVc1(folder.Path());
    if (headerless.empty()) QEL_MEDIA_MISSING() << "../shared/media/vc1-advanced-384x384.wmv is not there";
    ExpectSameOutcome(RunHost(LinuxHost(), headerless, {Input(), Plain("--md5")}, folder.Path()),
                      RunHost(WindowsHost(), headerless, {Input(), Plain("--md5")}, folder.Path()));
}

// The plug-in's YUY2 and RGB24 paths on an odd-sized stream: the decoder
// objects offer only the output QEL_VIDEO_OUTPUTS names.
class WindowsHostVideoOutputs : public testing::TestWithParam<const char*> {};

TEST_P(WindowsHostVideoOutputs, SameFrameLinesAsLinux) {
    const fixtures::FixtureFolder folder;
    const StreamCase streamCase = CasesNamed({"wmv2_174x142_wmav2_mono_avi"}).at(0);
    const std::filesystem::path input = folder.Make(streamCase.file, streamCase.clip);
    ASSERT_FALSE(input.empty()) << "ffmpeg could not make the file";
    const std::vector<Argument> arguments = {Input(), Plain("--no-audio"), Plain("--framemd5"), Output("frames.framemd5")};
    const std::vector<std::pair<std::string, std::string>> environment = {{"QEL_VIDEO_OUTPUTS", GetParam()}};
    ExpectSameOutcome(RunHost(LinuxHost(), input, arguments, folder.Path(), {}, environment),
                      RunHost(WindowsHost(), input, arguments, folder.Path(), {}, environment));
}

std::string OutputsName(const testing::TestParamInfo<const char*>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(Paths, WindowsHostVideoOutputs, testing::Values("yuy2", "rgb24"), OutputsName);

// A seek: the container's, then a flush of each decoder through the real DLL
// and our server, and the video from its next key picture.
struct SeekCase {
    const char* streamCase;
    const char* seconds;
};

void PrintTo(const SeekCase& seek, std::ostream* out) { *out << seek.streamCase << " from " << seek.seconds << " s"; }

const SeekCase kSeekCases[] = {{"wmv2_wmav2_asf", "0.5"}, {"mpeg4_m4s2_bframes_174x142_asf", "0.6"}};

class WindowsHostSeek : public testing::TestWithParam<SeekCase> {};

TEST_P(WindowsHostSeek, SameDigestsAndFrameLinesAsLinux) {
    const fixtures::FixtureFolder folder;
    const StreamCase streamCase = CasesNamed({GetParam().streamCase}).at(0);
    const std::filesystem::path input = folder.Make(streamCase.file, streamCase.clip);
    ASSERT_FALSE(input.empty()) << "ffmpeg could not make the file";
    const std::vector<Argument> arguments = {Input(), Plain("--seek"), Plain(GetParam().seconds), Plain("--md5"),
                                             Plain("--framemd5"), Output("frames.framemd5")};
    ExpectSameOutcome(RunHost(LinuxHost(), input, arguments, folder.Path()), RunHost(WindowsHost(), input, arguments, folder.Path()));
}

std::string SeekName(const testing::TestParamInfo<SeekCase>& info) { return info.param.streamCase; }

INSTANTIATE_TEST_SUITE_P(Seeks, WindowsHostSeek, testing::ValuesIn(kSeekCases), SeekName);

// Every hostile file of the host tests: the same outputs, exit and lines.
class WindowsHostHostile : public testing::TestWithParam<HostileCase> {
protected:
    static void SetUpTestSuite() { s_bases = new HostileBases(); }
    static void TearDownTestSuite() { delete s_bases; }

    static inline HostileBases* s_bases = nullptr;
};

TEST_P(WindowsHostHostile, SameOutputsExitAndMessagesAsLinux) {
    const HostileCase& hostile = GetParam();
    const fixtures::FixtureFolder folder;
    const std::filesystem::path input = s_bases->MakeCopy(hostile, folder.Path());
    ASSERT_FALSE(input.empty()) << "ffmpeg could not make the file";
    std::vector<Argument> arguments = {Input()};
    if (HostileBases::HasVideo(hostile.base)) arguments.insert(arguments.end(), {Plain("-o"), Output("out.y4m")});
    if (HostileBases::HasAudio(hostile.base)) arguments.insert(arguments.end(), {Plain("-a"), Output("out.wav")});
    ExpectSameOutcome(RunHost(LinuxHost(), input, arguments, folder.Path()),
                      RunHost(WindowsHost(), input, arguments, folder.Path()));
}

INSTANTIATE_TEST_SUITE_P(Files, WindowsHostHostile, testing::ValuesIn(HostileCases()), HostileName);

// Names outside the ANSI code page, in the input's folder and in every
// output, whose targets exist already: the outputs replace them.
TEST(WindowsHostPaths, NamesOutsideTheCodePageAndExistingTargets) {
    const fixtures::FixtureFolder folder;
    const StreamCase streamCase = CasesNamed({"wmv2_wmav2_asf"}).at(0);
    const std::filesystem::path made = folder.Make(streamCase.file, streamCase.clip);
    ASSERT_FALSE(made.empty()) << "ffmpeg could not make the file";
    const std::filesystem::path inputFolder = folder.Path() / "Ωμέγα 日本 ü";
    std::filesystem::create_directory(inputFolder);
    const std::filesystem::path input = inputFolder / "séquence ñ.asf";
    std::filesystem::rename(made, input);
    const std::vector<Argument> arguments = {Input(),         Plain("-o"), Output("vidéo 映像.y4m"), Plain("-a"),
                                             Output("son ß.wav"), Plain("--snapshot"), Output("aperçu.png"),
                                             Plain("--framemd5"), Output("кадры.framemd5")};
    const Existing existing = {{{"vidéo 映像.y4m", {'o', 'l', 'd'}}, {"son ß.wav", {'o', 'l', 'd'}}, {"aperçu.png", {'o', 'l', 'd'}}}, {}};
    const Outcome linux = RunHost(LinuxHost(), input, arguments, folder.Path(), existing);
    ASSERT_EQ(linux.exitCode, 0) << testing::PrintToString(linux.messages);
    for (const auto& [name, old] : existing.files) EXPECT_NE(linux.files.at(name), old) << name << " was not replaced";
    ExpectSameOutcome(linux, RunHost(WindowsHost(), input, arguments, folder.Path(), existing));
}

// An output that cannot be made: the same one line, and nothing left.
struct OutputFailure {
    const char* name;
    const char* output;
    Existing existing;
};

void PrintTo(const OutputFailure& failure, std::ostream* out) { *out << failure.name; }

const OutputFailure kOutputFailures[] = {
    {"MissingFolder", "absent/out.y4m", {}},
    {"OutputIsAFolder", "taken", {{}, {"taken"}}},
};

class WindowsHostOutputFailures : public testing::TestWithParam<OutputFailure> {};

TEST_P(WindowsHostOutputFailures, SameOneLineAsLinux) {
    const OutputFailure& failure = GetParam();
    const fixtures::FixtureFolder folder;
    const StreamCase streamCase = CasesNamed({"wmv2_wmav2_asf"}).at(0);
    const std::filesystem::path input = folder.Make(streamCase.file, streamCase.clip);
    ASSERT_FALSE(input.empty()) << "ffmpeg could not make the file";
    const std::vector<Argument> arguments = {Input(), Plain("-o"), Output(failure.output)};
    const Outcome linux = RunHost(LinuxHost(), input, arguments, folder.Path(), failure.existing);
    ASSERT_EQ(linux.exitCode, 1);
    ASSERT_EQ(linux.messages.size(), 1u) << testing::PrintToString(linux.messages);
    EXPECT_TRUE(linux.files.empty());
    ExpectSameOutcome(linux, RunHost(WindowsHost(), input, arguments, folder.Path(), failure.existing));
}

std::string OutputFailureName(const testing::TestParamInfo<OutputFailure>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Outputs, WindowsHostOutputFailures, testing::ValuesIn(kOutputFailures), OutputFailureName);

TEST(WindowsHostPaths, DescriptorListOfThePluginBesideTheProgram) {
    const fixtures::FixtureFolder folder;
    const Outcome linux = RunHost(LinuxHost(), {}, {Plain("--list")}, folder.Path());
    ASSERT_EQ(linux.exitCode, 0);
    ExpectSameOutcome(linux, RunHost(WindowsHost(), {}, {Plain("--list")}, folder.Path()));
}

TEST(WindowsHostPaths, MissingPluginIsOneLine) {
    const fixtures::FixtureFolder folder;
    const Outcome windows = RunHost(WindowsHost(), {}, {Plain("--list"), Plain("--plugin"), Output("absent.dll")}, folder.Path());
    EXPECT_EQ(windows.exitCode, 1);
    ASSERT_EQ(windows.messages.size(), 1u) << testing::PrintToString(windows.messages);
    EXPECT_EQ(windows.messages[0].rfind("qel-decode: cannot load the plug-in: <folder>/absent.dll: ", 0), 0u) << windows.messages[0];
    EXPECT_TRUE(windows.output.empty());
}

// QEL_DECODER_TRACE on Windows: the decoder objects' lines go to
// OutputDebugString, which Wine prints with WINEDEBUG=+debugstr, a refused
// call with its result; unset, not a line.
TEST(WindowsHostTrace, RefusedCallShowsInWinesDebugOutput) {
    const fixtures::FixtureFolder folder;
    const std::filesystem::path input =
        folder.Make("stereo.asf", fixtures::Clip{std::nullopt, fixtures::AudioClip{"wmav2", 44100, 2, 0.5}});
    ASSERT_FALSE(input.empty()) << "ffmpeg could not make the file";
    // The speech decoder refuses the WMA 2 stream (DMO_E_TYPE_NOT_ACCEPTED).
    const std::vector<Argument> arguments = {Input(), Plain("--fourcc"), Plain("WSP1"), Plain("--no-video")};
    const auto debugOutput = [&](std::vector<std::pair<std::string, std::string>> environment) {
        environment.emplace_back("WINEDEBUG", "+debugstr");
        std::string text;
        for (const std::string& line : RunHost(WindowsHost(), input, arguments, folder.Path(), {}, environment).messages)
            text += line + "\n";
        return text;
    };
    unsetenv("QEL_DECODER_TRACE");
    const std::string traced = debugOutput({{"QEL_DECODER_TRACE", "1"}});
    const std::size_t line = traced.find(":debugstr:OutputDebugStringA \"qel decoder object Windows Media Audio Voice ");
    ASSERT_NE(line, std::string::npos) << traced;
    const std::string refusal = traced.substr(line, traced.find('\n', line) - line);
    EXPECT_NE(refusal.find(": SetInputType(0, {0x0000000A, format "), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(") = 0x80040205\\n\""), std::string::npos) << "the refusal's result: " << refusal;
    const std::string quiet = debugOutput({});
    EXPECT_EQ(quiet.find("qel decoder object"), std::string::npos) << quiet;
}

}  // namespace
}  // namespace e2e
