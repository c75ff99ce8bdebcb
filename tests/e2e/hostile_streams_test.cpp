// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Hostile files at the host: truncated, bit-flipped, with a picture size or
// an audio format that changes mid-stream, with an empty packet, declaring
// absurd picture sizes or sample rates. Whatever the file, qel-decode ends by
// itself, decodes what it can, tells each thing it could not in one line of
// its own, exits 1 exactly when it decoded nothing, and leaves under their
// names only outputs that are complete.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/decode_runs.h"
#include "tests/e2e/hostile_cases.h"
#include "tests/support/ffmpeg_fixture.h"

namespace e2e {
namespace {

// The files the hostile copies are made of, made once for all cases.
class HostileStreams : public testing::TestWithParam<HostileCase> {
protected:
    static void SetUpTestSuite() { s_bases = new HostileBases(); }
    static void TearDownTestSuite() { delete s_bases; }

    static inline HostileBases* s_bases = nullptr;
};

// The closing summary: one line per stream, refused packets, the speed.
bool IsSummaryLine(const std::string& line) {
    return line.rfind("video  ", 0) == 0 || line.rfind("audio  ", 0) == 0 || line.find(" of media decoded") != std::string::npos;
}

// Pictures in a complete Y4M file; -1 when the file is cut short or malformed.
int CompleteY4mPictures(const std::filesystem::path& file) {
    const Bytes bytes = ReadFile(file);
    const Y4m y4m = ReadY4m(file);
    const auto header = std::find(bytes.begin(), bytes.end(), '\n');
    if (header == bytes.end() || y4m.width <= 0 || y4m.height <= 0) return -1;
    const std::size_t frame = 6 + static_cast<std::size_t>(y4m.width * y4m.height + 2 * ((y4m.width + 1) / 2) * ((y4m.height + 1) / 2));
    const std::size_t body = bytes.size() - static_cast<std::size_t>(header - bytes.begin() + 1);
    return body == y4m.pictures.size() * frame ? static_cast<int>(y4m.pictures.size()) : -1;
}

// Sample frames in a complete WAV file (the canonical 44-byte header); -1
// when its sizes do not match the file.
std::int64_t CompleteWavFrames(const std::filesystem::path& file) {
    const Bytes bytes = ReadFile(file);
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 36, "data", 4) != 0)
        return -1;
    std::uint32_t riffSize, dataSize;
    std::uint16_t channels;
    std::memcpy(&riffSize, bytes.data() + 4, 4);
    std::memcpy(&channels, bytes.data() + 22, 2);
    std::memcpy(&dataSize, bytes.data() + 40, 4);
    if (riffSize != bytes.size() - 8 || dataSize != bytes.size() - 44 || channels == 0 || dataSize % (2 * channels) != 0)
        return -1;
    return dataSize / (2 * channels);
}

std::set<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.insert(entry.path().filename());
    return files;
}

TEST_P(HostileStreams, DecodesWhatItCanAndSaysWhatItCouldNot) {
    const HostileCase& hostile = GetParam();
    const fixtures::FixtureFolder folder;
    const std::filesystem::path input = s_bases->MakeCopy(hostile, folder.Path());
    ASSERT_FALSE(input.empty()) << "ffmpeg could not make the file";
    const std::filesystem::path y4m = folder.Path() / "out.y4m", wav = folder.Path() / "out.wav";
    std::vector<std::string> argv = {ToolPath(), input.string()};
    if (HostileBases::HasVideo(hostile.base)) argv.insert(argv.end(), {"-o", y4m.string()});
    if (HostileBases::HasAudio(hostile.base)) argv.insert(argv.end(), {"-a", wav.string()});

    const ProcessResult result = RunProgram(argv);
    ASSERT_EQ(result.signal, 0) << "qel-decode was killed\n" << result.errors;
    ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode << "\n" << result.errors;

    // Its own lines only (no library's), each once.
    std::set<std::string> reports;
    for (const std::string& line : LinesOf(result.errors)) {
        if (IsSummaryLine(line)) continue;
        EXPECT_EQ(line.rfind("qel-decode: ", 0), 0u) << "not a line of its own: " << line;
        EXPECT_TRUE(reports.insert(line).second) << "said twice: " << line;
    }
    EXPECT_LE(reports.size(), 3u) << result.errors;

    const auto files = FilesIn(folder.Path());
    const int pictures = files.count("out.y4m") ? CompleteY4mPictures(y4m) : 0;
    const std::int64_t frames = files.count("out.wav") ? CompleteWavFrames(wav) : 0;
    EXPECT_GE(pictures, 0) << "out.y4m is not complete";
    EXPECT_GE(frames, 0) << "out.wav is not complete";
    for (const auto& file : files)
        EXPECT_TRUE(file == input.filename() || file == "out.y4m" || file == "out.wav") << "left behind: " << file;

    const bool decodedSomething = pictures > 0 || frames > 0;
    EXPECT_EQ(result.exitCode == 0, decodedSomething) << "exit code " << result.exitCode << "\n" << result.errors;
    if (result.exitCode != 0) {
        EXPECT_EQ(LinesOf(result.errors).size(), 1u) << result.errors;
        EXPECT_EQ(files.size(), 1u) << "a failed run leaves outputs";
    }
    switch (hostile.decodes) {
        case Decodes::Nothing: EXPECT_FALSE(decodedSomething); break;
        case Decodes::Pictures: EXPECT_GT(pictures, 0); break;
        case Decodes::Samples: EXPECT_GT(frames, 0); break;
        case Decodes::Both: EXPECT_TRUE(pictures > 0 && frames > 0); break;
        case Decodes::Something: EXPECT_TRUE(decodedSomething); break;
        case Decodes::Anything: break;
    }
    // An empty packet costs no picture.
    if (hostile.base == Base::Pictures) {
        EXPECT_EQ(pictures, kHostilePictures);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileStreams, testing::ValuesIn(HostileCases()), HostileName);

}  // namespace
}  // namespace e2e
