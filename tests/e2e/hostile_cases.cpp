// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/e2e/hostile_cases.h"

#include <cstdint>
#include <sstream>

#include "tests/e2e/decode_runs.h"

namespace e2e {
namespace {

// Pairs small media files made by ffmpeg with functions that damage their bytes and with what must
// still decode. The HostileBases constructor makes each base once in m_folder and keeps its path,
// where an empty path marks a base that could not be made. MakeCopy looks up a case's base, runs
// the damage function on its bytes in memory and writes the result to the caller's folder, so one
// base serves many cases. The 64x48 pictures and the 22050 Hz mono sound of the ASF clip must
// agree with PictureSize and AudioFormat, which search its header for those values and throw when
// they are absent.
constexpr std::uint16_t kWma2Tag = 0x0161;

// For bases that are hostile as made: their change of size or format comes from joining two parts,
// so the copy is byte for byte.
Bytes Unchanged(const Bytes& bytes) { return bytes; }

Bytes PictureSize(const Bytes& asf, std::int32_t width, std::int32_t height) {
    return WithDeclaredPictureSize(asf, 64, 48, width, height);
}

// The tag, one channel and 22050 Hz are matched as one run of bytes, so a change to m_clip's audio
// in the constructor must be made here too.
Bytes AudioFormat(const Bytes& asf, std::uint16_t channels, std::uint32_t rate) {
    return WithDeclaredAudioFormat(asf, kWma2Tag, 1, 22050, channels, rate);
}

// Offsets count from AsfDataStart because the header's length is not fixed. An ASF data object
// opens with 50 bytes of its own fields, so packets start at +50 and a cut at +60 leaves ten bytes
// of packet data. Each bit-flip case has a fixed seed, which makes a failure repeatable.
// 0xFFFFA9DE is -22050 read as unsigned. A count of 1 zeroes just the first start code, the one in
// Matroska's codec-private block, while SIZE_MAX zeroes all of them, also those repeated in the
// transport stream.
const std::vector<HostileCase> kCases = {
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
    {"MatroskaCutInTheHeader", Base::Matroska, [](const Bytes& b) { return Truncated(b, 200); }, Decodes::Nothing},
    {"MatroskaCutHalfway", Base::Matroska, [](const Bytes& b) { return Truncated(b, b.size() / 2); }, Decodes::Something},
    {"MatroskaCodecPrivateZeroed", Base::Matroska, [](const Bytes& b) { return WithStartCodesZeroed(b, 0x20, 1); },
     Decodes::Samples},
    {"TransportCutHalfway", Base::Transport, [](const Bytes& b) { return Truncated(b, b.size() / 2); }, Decodes::Pictures},
    {"TransportHeadersZeroed", Base::Transport, [](const Bytes& b) { return WithStartCodesZeroed(b, 0x20, SIZE_MAX); },
     Decodes::Nothing},
};

}  // namespace

// The vector is built during static initialization, so no other file's static initializer may rely
// on it. The parameterized suite may, since googletest evaluates its generators later, in
// InitGoogleTest.
const std::vector<HostileCase>& HostileCases() { return kCases; }

// googletest finds this overload by argument-dependent lookup when it prints a parameter; without
// it, a failure would show the struct as raw bytes.
void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.name; }

// googletest accepts only letters, digits and underscores here and refuses duplicates, so names in
// kCases must be unique and without spaces or dashes.
std::string HostileName(const testing::TestParamInfo<HostileCase>& info) { return info.param.name; }

HostileBases::HostileBases() {
    fixtures::Clip clip;
    clip.video = fixtures::VideoClip{"wmv2", 64, 48, kHostilePictures, ""};
    clip.audio = fixtures::AudioClip{"wmav2", 22050, 1, 0.4};
    m_clip = m_folder.Make("clip.asf", clip);
    // Video only: WithEmptyVideoChunk counts chunks without looking at their ids, so interleaved
    // audio chunks would move the place of the empty one.
    fixtures::Clip pictures;
    pictures.video = fixtures::VideoClip{"msmpeg4v2", 64, 48, kHostilePictures, ""};
    m_pictures = m_folder.Make("pictures.avi", pictures);
    m_sizeChange = MakeSizeChange();
    // Both parts end up under one declared size, 64x48, although the last ten pictures were
    // encoded at 96x72.
    m_declaredSizeChange = Concatenated("wmv2-sizes.wmv", {{"wmv2", 64, 48, kHostilePictures, ""}, {"wmv2", 96, 72, kHostilePictures, ""}});
    m_formatChange = ConcatenatedAudio();
    // The copy brings the WMA2 audio along, so the Matroska file has both streams.
    fixtures::Clip mpeg4 = clip;
    mpeg4.video->codec = "mpeg4";
    m_matroska = Remuxed("mpeg4-wmav2.mkv", mpeg4, "");
    // Must follow the Matroska remux, which needs the sound; HasAudio answers false for Transport.
    mpeg4.audio.reset();
    // AVI stores no presentation times and the transport stream muxer needs them, so ffmpeg is
    // told to generate them while reading.
    m_transport = Remuxed("mpeg4.ts", mpeg4, "-fflags +genpts");
}

std::filesystem::path HostileBases::Path(Base base) const {
    switch (base) {
        case Base::Clip: return m_clip;
        case Base::Pictures: return m_pictures;
        case Base::SizeChange: return m_sizeChange;
        case Base::DeclaredSizeChange: return m_declaredSizeChange;
        case Base::FormatChange: return m_formatChange;
        case Base::Matroska: return m_matroska;
        case Base::Transport: return m_transport;
    }
    // Reached only by a value outside the enumeration. With no default label above, compilers can
    // warn when a new Base lacks a case.
    return {};
}

// The name depends only on the base's extension (clip.asf gives hostile.asf), so two cases of one
// base need different folders. An exception from the damage function passes through to the caller.
std::filesystem::path HostileBases::MakeCopy(const HostileCase& hostile, const std::filesystem::path& folder) const {
    const std::filesystem::path base = Path(hostile.base);
    if (base.empty()) return {};
    const std::filesystem::path copy = folder / ("hostile" + base.extension().string());
    WriteFile(copy, hostile.damage(ReadFile(base)));
    return copy;
}

// MPEG-4 whose second half starts with a new sequence header for a
// larger picture, in an AVI that declares the first size only.
std::filesystem::path HostileBases::MakeSizeChange() const {
    const std::filesystem::path folder = m_folder.Path();
    Bytes elementary;
    // Raw .m4v parts have no container around them and each begins with its own headers, so plain
    // appending gives one stream that changes size after ten pictures.
    for (const char* size : {"64x48", "96x72"}) {
        const std::filesystem::path part = folder / (std::string("part-") + size + ".m4v");
        if (!fixtures::RunFfmpeg(std::string("-f lavfi -i testsrc2=size=") + size + ":rate=25 -frames:v " +
                                 std::to_string(kHostilePictures) + " -c:v mpeg4 -f m4v '" + part.string() + "'"))
            return {};
        const Bytes bytes = ReadFile(part);
        elementary.insert(elementary.end(), bytes.begin(), bytes.end());
    }
    WriteFile(folder / "sizes.m4v", elementary);
    const std::filesystem::path avi = folder / "sizes.avi";
    // A raw stream carries no container timing, hence -r 25 ahead of the input. Copying instead of
    // encoding keeps the second sequence header in the stream.
    if (!fixtures::RunFfmpeg("-r 25 -i '" + (folder / "sizes.m4v").string() + "' -c copy -tag:v MP4S '" + avi.string() + "'"))
        return {};
    return avi;
}

// The clip made as AVI (MPEG-4 part 2's headers in band, as the ffmpeg tool
// encodes them there) and remuxed into `name`, -c copy.
std::filesystem::path HostileBases::Remuxed(const std::string& name, const fixtures::Clip& clip, const std::string& options) const {
    // The intermediate takes the full target name, as in mpeg4.ts.avi, so remuxes into different
    // targets cannot overwrite each other's AVI.
    const std::filesystem::path avi = m_folder.Make(name + ".avi", clip), remuxed = m_folder.Path() / name;
    // `options` stands before -i, so ffmpeg applies it to the input and not to the output.
    if (avi.empty() || !fixtures::RunFfmpeg(options + " -i '" + avi.string() + "' -c copy '" + remuxed.string() + "'")) return {};
    return remuxed;
}

// Parts of one codec, joined packet for packet by ffmpeg's concat demuxer:
// the container declares what the first part has.
std::filesystem::path HostileBases::Join(const std::string& name, const std::vector<std::filesystem::path>& parts) const {
    std::ostringstream list;
    for (const auto& part : parts) {
        // One part that could not be made fails the whole join; otherwise a file without the
        // change of format would pass for a good base.
        if (part.empty()) return {};
        list << "file '" << part.string() << "'\n";
    }
    const std::filesystem::path listFile = m_folder.Path() / (name + ".txt");
    const std::string text = list.str();
    WriteFile(listFile, Bytes(text.begin(), text.end()));
    const std::filesystem::path joined = m_folder.Path() / name;
    // The concat demuxer refuses absolute paths in its list unless -safe 0 is given.
    if (!fixtures::RunFfmpeg("-f concat -safe 0 -i '" + listFile.string() + "' -c copy '" + joined.string() + "'")) return {};
    return joined;
}

std::filesystem::path HostileBases::Concatenated(const std::string& name, const std::vector<fixtures::VideoClip>& videos) const {
    std::vector<std::filesystem::path> parts;
    for (std::size_t i = 0; i < videos.size(); ++i) {
        fixtures::Clip clip;
        clip.video = videos[i];
        // Part names depend on the index alone, so a second call would overwrite these files,
        // though only after the first join has been written. A failed part is left to Join to
        // notice.
        parts.push_back(m_folder.Make("video-part" + std::to_string(i) + ".wmv", clip));
    }
    return Join(name, parts);
}

std::filesystem::path HostileBases::ConcatenatedAudio() const {
    std::vector<std::filesystem::path> parts;
    // The order matters: 22050 Hz mono comes first and is what the container declares, then the
    // stream turns to 44100 Hz stereo. Parts are named by rate, so each rate may occur once.
    for (const auto& [rate, channels] : {std::pair{22050, 1}, std::pair{44100, 2}}) {
        fixtures::Clip clip;
        clip.audio = fixtures::AudioClip{"wmav2", rate, channels, 0.5};
        parts.push_back(m_folder.Make("audio-part" + std::to_string(rate) + ".wma", clip));
    }
    return Join("wmav2-formats.wma", parts);
}

}  // namespace e2e
