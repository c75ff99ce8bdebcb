// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/e2e/container_cases.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/decode_runs.h"
#include "tests/e2e/vc1_elementary.h"
#include "tests/support/missing_media.h"

namespace e2e {
namespace {

// The stream cases remuxed, with their codecs by FFmpeg's names. The long
// screen-codec and slide-show samples stay out: each remux would cost more
// than all the others.
struct Source {
    // Looked up with CasesNamed; a name without a stream case makes ContainerCases throw.
    const char* streamCase;
    // Null where the source has no such stream. The names are matched literally against
    // Container::carries, and SetUp also picks its header handling by "mpeg4" and "vc1".
    const char* video;
    const char* audio;
};

const Source kSources[] = {
    {"wmv1_wmav1_asf", "wmv1", "wmav1"},
    {"wmv1_174x142_avi", "wmv1", nullptr},
    {"wmv2_wmav2_asf", "wmv2", "wmav2"},
    {"wmv2_174x142_wmav2_mono_avi", "wmv2", "wmav2"},
    {"msmpeg4v2_wmav2_48k_asf", "msmpeg4v2", "wmav2"},
    {"msmpeg4v2_174x142_avi", "msmpeg4v2", nullptr},
    {"msmpeg4v3_wmav1_mono_avi", "msmpeg4v3", "wmav1"},
    {"msmpeg4v3_174x142_asf", "msmpeg4v3", nullptr},
    {"mpeg4_mp4s_asf", "mpeg4", nullptr},
    {"mpeg4_mp4s_bframes_174x142_avi", "mpeg4", nullptr},
    {"mpeg4_m4s2_avi", "mpeg4", nullptr},
    {"mpeg4_m4s2_bframes_174x142_asf", "mpeg4", nullptr},
    {"wmav1_mono_asf", nullptr, "wmav1"},
    {"wmav2_avi", nullptr, "wmav2"},
    {"real_wmv3_wma2", "wmv3", "wmav2"},
    {"real_wma2", nullptr, "wmav2"},
    {"real_wmalossless", nullptr, "wmalossless"},
    {"real_wmapro", nullptr, "wmapro"},
    {"real_wmapro_6ch", nullptr, "wmapro"},
    {"real_wmavoice", nullptr, "wmavoice"},
    {"real_mpg4", "msmpeg4v1", nullptr},
    {"real_vc1_advanced", "vc1", nullptr},
};

// A dash stands for an empty column, since the table is split at white space and cannot hold a
// blank one. "wmv2,,-,wmav2" gives wmav2 and wmv2.
std::set<std::string> Split(const std::string& list, char separator) {
    std::set<std::string> items;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, separator);)
        if (!item.empty() && item != "-") items.insert(item);
    return items;
}

std::vector<Container> ReadContainers() {
    std::ifstream in(QEL_CONTAINERS_TABLE);
    if (!in) throw std::runtime_error("cannot read " QEL_CONTAINERS_TABLE);
    std::vector<Container> containers;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string demuxer, parsers, bsfs, headers, carries, options;
        Container container;
        // All eight columns must be there. Three are read only to step past them, and anything
        // after the eighth is ignored.
        if (!(fields >> container.name >> demuxer >> parsers >> bsfs >> container.file >> headers >> carries >> options))
            throw std::runtime_error("not a line of the containers' table: " + line);
        container.inBandHeaders = headers == "in-band";
        container.carries = Split(carries, ',');
        // The last column has three forms: "riff:" and a form name, a dash for nothing, or options
        // with commas for the spaces a column cannot hold, so "-f,mpegts" becomes "-f mpegts".
        if (options.rfind("riff:", 0) == 0) {
            container.riffForm = options.substr(5);
        } else if (options != "-") {
            for (char& c : options) c = c == ',' ? ' ' : c;
            container.options = options;
        }
        containers.push_back(container);
    }
    return containers;
}

}  // namespace

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The table is read on the first call and kept for the whole run, so the reference stays valid. An
// unreadable table or a bad line throws to the caller.
const std::vector<Container>& Containers() {
    static const std::vector<Container> containers = ReadContainers();
    return containers;
}

// Pairs every source with every container and keeps a pair when at least one stream can be
// carried. A source with video and audio thus still gives a case in an audio-only container, with
// video false. The order is by source, then by container.
std::vector<ContainerCase> ContainerCases() {
    std::vector<ContainerCase> cases;
    for (const Source& source : kSources) {
        const std::vector<StreamCase> found = CasesNamed({source.streamCase});
        if (found.empty()) throw std::runtime_error(std::string("no stream case ") + source.streamCase);
        for (const Container& container : Containers()) {
            ContainerCase containerCase;
            containerCase.source = found[0];
            containerCase.container = container;
            // Set even when this container does not carry the video, so the codec says something
            // about the remux only together with the video flag.
            if (source.video != nullptr) containerCase.videoCodec = source.video;
            containerCase.video = source.video != nullptr && container.carries.count(source.video) != 0;
            containerCase.audio = source.audio != nullptr && container.carries.count(source.audio) != 0;
            if (containerCase.video || containerCase.audio) cases.push_back(containerCase);
        }
    }
    return cases;
}

// Filters the full list, so the order is kept and an unknown container name gives no cases rather
// than an error.
std::vector<ContainerCase> ContainerCasesOf(const std::string& container) {
    std::vector<ContainerCase> cases;
    for (const ContainerCase& candidate : ContainerCases())
        if (candidate.container.name == container) cases.push_back(candidate);
    return cases;
}

void PrintTo(const ContainerCase& containerCase, std::ostream* out) {
    *out << containerCase.source.name << " in " << containerCase.container.name;
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique,
// which binds the container names in the table as well.
std::string ContainerCaseName(const testing::TestParamInfo<ContainerCase>& info) {
    return info.param.source.name + std::string("_in_") + info.param.container.name;
}

// Finds or makes the original, picks the streams to copy, puts sequence headers into the packets
// where the container needs that, then remuxes. A failed assertion here ends the setup, and
// GoogleTest then does not run the test body.
void ContainerCaseTest::SetUp() {
    const ContainerCase& containerCase = GetParam();
    const StreamCase& source = containerCase.source;
    const Container& container = containerCase.container;
    if (source.shared != nullptr) {
        m_original = fixtures::SharedMedia(source.shared);
        if (m_original.empty()) QEL_MEDIA_MISSING() << "../shared/media/" << source.shared << " is not there";
    } else {
        m_original = m_folder.Make(source.file, source.clip);
        ASSERT_FALSE(m_original.empty()) << "ffmpeg could not make the " << source.name << " fixture";
    }
    m_remux = m_folder.Path() / ("remuxed-" + container.file);
    std::filesystem::path input = m_original;
    std::string maps;
    // The indexes are those of the original. Video is mapped first, so it becomes output stream 0
    // whenever it is there: video 1 and audio 0 give "-map 0:1 -map 0:0".
    if (containerCase.video) maps += " -map 0:" + std::to_string(source.streams.video);
    if (containerCase.audio) maps += " -map 0:" + std::to_string(source.streams.audio);
    std::string filters;
    // Stream copy alone would leave the MPEG-4 headers in the codec's extradata; this filter
    // writes them into the packets.
    if (container.inBandHeaders && containerCase.video && containerCase.videoCodec == "mpeg4") filters = " -bsf:v dump_extra";
    // VC-1 takes a detour instead: it is first written as an elementary stream, which then serves
    // as the ffmpeg tool's input.
    if (container.inBandHeaders && containerCase.video && containerCase.videoCodec == "vc1") {
        ASSERT_FALSE(containerCase.audio) << "an elementary stream holds the video alone";
        input = m_remux.extension() == ".vc1" ? m_remux : m_folder.Path() / "elementary.vc1";
        ASSERT_TRUE(WriteVc1Elementary(m_original, source.streams.video, input));
        // For a .vc1 container the elementary stream is already the remux, and running ffmpeg
        // would make it read and write the same file.
        if (input == m_remux) return;
        // The elementary file has a single stream, so the original's index no longer applies.
        maps = " -map 0:0";
    }
    // The file name's extension picks the muxer, so a renamed RIFF form has to be written under a
    // .wav name first.
    const std::filesystem::path written = container.riffForm.empty() ? m_remux : m_folder.Path() / "riff.wav";
    // Generated times: transport streams want a time on every packet, which
    // AVI and raw streams do not give.
    ASSERT_TRUE(fixtures::RunFfmpeg("-fflags +genpts -i " + Quoted(input) + maps + " -c copy" + filters + " " + container.options + " " +
                                    Quoted(written)))
        << "the ffmpeg tool refuses " << source.name << " in " << container.name << ": fix the containers' table";
    if (!container.riffForm.empty()) {
        Bytes bytes = ReadFile(written);
        ASSERT_GE(bytes.size(), 12u);
        // A RIFF file starts with a four-byte tag and a four-byte size, and its form name fills
        // bytes 8 to 11. The name from the table must therefore be four characters long to replace
        // "WAVE" and nothing after it.
        std::copy(container.riffForm.begin(), container.riffForm.end(), bytes.begin() + 8);
        WriteFile(m_remux, bytes);
    }
}

// Meant for both decodes of a case: a stream the container cannot carry is switched off for the
// original too, so the outputs stay comparable. The test reads the frame list back under the name
// given here.
std::vector<Argument> ContainerCaseTest::DecodeArguments() const {
    std::vector<Argument> arguments = {Input(), Plain("--md5"), Plain("--framemd5"), Output("frames.framemd5")};
    if (!GetParam().video) arguments.push_back(Plain("--no-video"));
    if (!GetParam().audio) arguments.push_back(Plain("--no-audio"));
    return arguments;
}

std::filesystem::path MakeSeveralBitRates(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "bitrates.asf";
    // Trimming to end frame 0 leaves the first input without frames, yet its 320x240 stream is
    // still declared as stream 0. The second gives 25 frames of 176x144 as stream 1, so the
    // picture size tells which one was decoded.
    const bool made = fixtures::RunFfmpeg("-f lavfi -i 'testsrc2=size=320x240:rate=25:duration=0.04,trim=end_frame=0' "
                                          "-f lavfi -i testsrc2=size=176x144:rate=25:duration=1 -map 0:v -map 1:v -c:v wmv2 " +
                                          Quoted(file));
    return made ? file : std::filesystem::path();
}

std::filesystem::path MakeHeaderlessVc1(const std::filesystem::path& folder) {
    const std::filesystem::path vc1 = fixtures::SharedMedia("vc1-advanced-384x384.wmv"), ts = folder / "headerless.ts";
    // A plain copy, without the elementary stream ContainerCaseTest::SetUp goes through, is what
    // leaves the headers behind. Both failures give the same empty path, so a caller that must
    // tell them apart checks for the sample first.
    if (vc1.empty() || !fixtures::RunFfmpeg("-fflags +genpts -i " + Quoted(vc1) + " -c copy " + Quoted(ts))) return {};
    return ts;
}

// The result is ordered by stream number but indexed by rank: if only streams 0 and 2 have frames,
// they come back at 0 and 1.
std::vector<std::vector<std::string>> FramesByStream(const Bytes& framemd5) {
    std::map<int, std::vector<std::string>> streams;
    for (const std::string& line : LinesOf(std::string(framemd5.begin(), framemd5.end()))) {
        if (line.empty() || line[0] == '#') continue;
        // stream, dts, pts, duration, size, hash: the first and the last two.
        const std::size_t hash = line.rfind(", ");
        // Looks for the separator before the last one; a line without any keeps npos and is
        // rejected below.
        const std::size_t size = hash == std::string::npos ? hash : line.rfind(", ", hash - 1);
        if (size == std::string::npos) throw std::runtime_error("not a framemd5 line: " + line);
        // The number is read up to the first comma. "0, 3, 3, 1, 38016, abc" adds "38016, abc" to
        // stream 0.
        streams[std::stoi(line)].push_back(line.substr(size + 2));
    }
    std::vector<std::vector<std::string>> frames;
    for (auto& [stream, lines] : streams) frames.push_back(std::move(lines));
    return frames;
}

}  // namespace e2e
