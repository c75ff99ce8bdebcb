// Hostile files at the host: truncated, bit-flipped, with a picture size or
// an audio format that changes mid-stream, with an empty packet, declaring
// absurd picture sizes or sample rates. Whatever the file, qel-decode ends by
// itself, decodes what it can, tells each thing it could not in one line of
// its own, exits 1 exactly when it decoded nothing, and leaves under their
// names only outputs that are complete.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/decode_runs.h"
#include "tests/e2e/hostile_files.h"
#include "tests/support/ffmpeg_fixture.h"

namespace e2e {
namespace {

constexpr int kPictures = 10;
constexpr std::uint16_t kWma2Tag = 0x0161;

enum class Base { Clip, Pictures, SizeChange, DeclaredSizeChange, FormatChange };

// What a hostile copy must still give.
enum class Decodes { Nothing, Pictures, Samples, Both, Something, Anything };

struct HostileCase {
    const char* name;
    Base base;
    std::function<Bytes(const Bytes&)> damage;
    Decodes decodes;
};

void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.name; }

Bytes Unchanged(const Bytes& bytes) { return bytes; }

Bytes PictureSize(const Bytes& asf, std::int32_t width, std::int32_t height) {
    return WithDeclaredPictureSize(asf, 64, 48, width, height);
}

Bytes AudioFormat(const Bytes& asf, std::uint16_t channels, std::uint32_t rate) {
    return WithDeclaredAudioFormat(asf, kWma2Tag, 1, 22050, channels, rate);
}

const HostileCase kCases[] = {
    {"Empty", Base::Clip, [](const Bytes& b) { return Truncated(b, 0); }, Decodes::Nothing},
    {"CutInTheHeader", Base::Clip, [](const Bytes& b) { return Truncated(b, 100); }, Decodes::Nothing},
    {"CutBeforeTheFirstPacket", Base::Clip, [](const Bytes& b) { return Truncated(b, AsfDataStart(b) + 60); },
     Decodes::Nothing},
    {"CutHalfway", Base::Clip, [](const Bytes& b) { return Truncated(b, b.size() / 2); }, Decodes::Something},
    {"FlippedHeaderBits1", Base::Clip, [](const Bytes& b) { return WithFlippedBits(b, 1, 3, 0, AsfDataStart(b)); },
     Decodes::Anything},
    {"FlippedHeaderBits2", Base::Clip, [](const Bytes& b) { return WithFlippedBits(b, 2, 3, 0, AsfDataStart(b)); },
     Decodes::Anything},
    {"FlippedHeaderBits3", Base::Clip, [](const Bytes& b) { return WithFlippedBits(b, 3, 3, 0, AsfDataStart(b)); },
     Decodes::Anything},
    {"FlippedBits1", Base::Clip, [](const Bytes& b) { return WithFlippedBits(b, 1, 40, 0, b.size()); }, Decodes::Anything},
    {"FlippedBits2", Base::Clip, [](const Bytes& b) { return WithFlippedBits(b, 2, 40, 0, b.size()); }, Decodes::Anything},
    {"FlippedBits3", Base::Clip, [](const Bytes& b) { return WithFlippedBits(b, 3, 40, 0, b.size()); }, Decodes::Anything},
    {"FlippedPacketBits", Base::Clip,
     [](const Bytes& b) { return WithFlippedBits(b, 4, 60, AsfDataStart(b) + 50, b.size()); }, Decodes::Anything},
    {"PictureSizeChangesMidStream", Base::SizeChange, Unchanged, Decodes::Pictures},
    {"DeclaredSizeWrongMidStream", Base::DeclaredSizeChange, Unchanged, Decodes::Pictures},
    {"AudioFormatChangesMidStream", Base::FormatChange, Unchanged, Decodes::Samples},
    {"EmptyPacket", Base::Pictures, WithEmptyVideoChunk, Decodes::Pictures},
    {"HugePictureSize", Base::Clip, [](const Bytes& b) { return PictureSize(b, 100000, 100000); }, Decodes::Samples},
    {"LargestPictureSize", Base::Clip, [](const Bytes& b) { return PictureSize(b, INT32_MAX, INT32_MAX); },
     Decodes::Samples},
    {"NegativePictureSize", Base::Clip, [](const Bytes& b) { return PictureSize(b, -64, -48); }, Decodes::Samples},
    {"ZeroPictureSize", Base::Clip, [](const Bytes& b) { return PictureSize(b, 0, 0); }, Decodes::Samples},
    {"OnePixelPictureSize", Base::Clip, [](const Bytes& b) { return PictureSize(b, 1, 1); }, Decodes::Both},
    {"SampleRateOfOne", Base::Clip, [](const Bytes& b) { return AudioFormat(b, 1, 1); }, Decodes::Pictures},
    {"HugeSampleRate", Base::Clip, [](const Bytes& b) { return AudioFormat(b, 1, 1u << 27); }, Decodes::Pictures},
    {"LargestSampleRate", Base::Clip, [](const Bytes& b) { return AudioFormat(b, 1, INT32_MAX); }, Decodes::Pictures},
    {"NegativeSampleRate", Base::Clip, [](const Bytes& b) { return AudioFormat(b, 1, 0xFFFFA9DEu); }, Decodes::Anything},
    {"NoChannels", Base::Clip, [](const Bytes& b) { return AudioFormat(b, 0, 22050); }, Decodes::Pictures},
    {"TooManyChannels", Base::Clip, [](const Bytes& b) { return AudioFormat(b, 65535, 22050); }, Decodes::Pictures},
};

// The files the hostile copies are made of, made once for all cases.
class HostileStreams : public testing::TestWithParam<HostileCase> {
protected:
    static void SetUpTestSuite() {
        s_folder = new fixtures::FixtureFolder();
        fixtures::Clip clip;
        clip.video = fixtures::VideoClip{"wmv2", 64, 48, kPictures, ""};
        clip.audio = fixtures::AudioClip{"wmav2", 22050, 1, 0.4};
        s_clip = s_folder->Make("clip.asf", clip);
        fixtures::Clip pictures;
        pictures.video = fixtures::VideoClip{"msmpeg4v2", 64, 48, kPictures, ""};
        s_pictures = s_folder->Make("pictures.avi", pictures);
        s_sizeChange = MakeSizeChange();
        s_declaredSizeChange = Concatenated("wmv2-sizes.wmv", {{"wmv2", 64, 48, kPictures, ""}, {"wmv2", 96, 72, kPictures, ""}});
        s_formatChange = ConcatenatedAudio();
    }

    static void TearDownTestSuite() { delete s_folder; }

    static std::filesystem::path Path(Base base) {
        switch (base) {
            case Base::Clip: return s_clip;
            case Base::Pictures: return s_pictures;
            case Base::SizeChange: return s_sizeChange;
            case Base::DeclaredSizeChange: return s_declaredSizeChange;
            case Base::FormatChange: return s_formatChange;
        }
        return {};
    }

    static bool HasVideo(Base base) { return base != Base::FormatChange; }
    static bool HasAudio(Base base) { return base == Base::Clip || base == Base::FormatChange; }

private:
    // MPEG-4 whose second half starts with a new sequence header for a
    // larger picture, in an AVI that declares the first size only.
    static std::filesystem::path MakeSizeChange() {
        const std::filesystem::path folder = s_folder->Path();
        Bytes elementary;
        for (const char* size : {"64x48", "96x72"}) {
            const std::filesystem::path part = folder / (std::string("part-") + size + ".m4v");
            if (!fixtures::RunFfmpeg(std::string("-f lavfi -i testsrc2=size=") + size + ":rate=25 -frames:v " +
                                     std::to_string(kPictures) + " -c:v mpeg4 -f m4v '" + part.string() + "'"))
                return {};
            const Bytes bytes = ReadFile(part);
            elementary.insert(elementary.end(), bytes.begin(), bytes.end());
        }
        WriteFile(folder / "sizes.m4v", elementary);
        const std::filesystem::path avi = folder / "sizes.avi";
        if (!fixtures::RunFfmpeg("-r 25 -i '" + (folder / "sizes.m4v").string() + "' -c copy -tag:v MP4S '" + avi.string() + "'"))
            return {};
        return avi;
    }

    // Parts of one codec, joined packet for packet by ffmpeg's concat demuxer:
    // the container declares what the first part has.
    static std::filesystem::path Join(const std::string& name, const std::vector<std::filesystem::path>& parts) {
        std::ostringstream list;
        for (const auto& part : parts) {
            if (part.empty()) return {};
            list << "file '" << part.string() << "'\n";
        }
        const std::filesystem::path listFile = s_folder->Path() / (name + ".txt");
        const std::string text = list.str();
        WriteFile(listFile, Bytes(text.begin(), text.end()));
        const std::filesystem::path joined = s_folder->Path() / name;
        if (!fixtures::RunFfmpeg("-f concat -safe 0 -i '" + listFile.string() + "' -c copy '" + joined.string() + "'")) return {};
        return joined;
    }

    static std::filesystem::path Concatenated(const std::string& name, const std::vector<fixtures::VideoClip>& videos) {
        std::vector<std::filesystem::path> parts;
        for (std::size_t i = 0; i < videos.size(); ++i) {
            fixtures::Clip clip;
            clip.video = videos[i];
            parts.push_back(s_folder->Make("video-part" + std::to_string(i) + ".wmv", clip));
        }
        return Join(name, parts);
    }

    static std::filesystem::path ConcatenatedAudio() {
        std::vector<std::filesystem::path> parts;
        for (const auto& [rate, channels] : {std::pair{22050, 1}, std::pair{44100, 2}}) {
            fixtures::Clip clip;
            clip.audio = fixtures::AudioClip{"wmav2", rate, channels, 0.5};
            parts.push_back(s_folder->Make("audio-part" + std::to_string(rate) + ".wma", clip));
        }
        return Join("wmav2-formats.wma", parts);
    }

    static inline fixtures::FixtureFolder* s_folder = nullptr;
    static inline std::filesystem::path s_clip, s_pictures, s_sizeChange, s_declaredSizeChange, s_formatChange;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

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
    const std::filesystem::path base = Path(hostile.base);
    ASSERT_FALSE(base.empty()) << "ffmpeg could not make the file";
    const fixtures::FixtureFolder folder;
    const std::filesystem::path input = folder.Path() / ("hostile" + base.extension().string());
    WriteFile(input, hostile.damage(ReadFile(base)));
    const std::filesystem::path y4m = folder.Path() / "out.y4m", wav = folder.Path() / "out.wav";
    std::vector<std::string> argv = {ToolPath(), input.string()};
    if (HasVideo(hostile.base)) argv.insert(argv.end(), {"-o", y4m.string()});
    if (HasAudio(hostile.base)) argv.insert(argv.end(), {"-a", wav.string()});

    const ProcessResult result = RunProgram(argv);
    ASSERT_EQ(result.signal, 0) << "qel-decode was killed\n" << result.errors;
    ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode << "\n" << result.errors;

    // Its own lines only (no library's), each once.
    std::set<std::string> reports;
    for (const std::string& line : Lines(result.errors)) {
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
        EXPECT_EQ(Lines(result.errors).size(), 1u) << result.errors;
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
        EXPECT_EQ(pictures, kPictures);
    }
}

std::string HostileName(const testing::TestParamInfo<HostileCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Files, HostileStreams, testing::ValuesIn(kCases), HostileName);

}  // namespace
}  // namespace e2e
