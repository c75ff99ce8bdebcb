// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/e2e/stream_cases.h"

#include "tests/support/missing_media.h"

namespace e2e {
namespace {

using fixtures::AudioClip;
using fixtures::Clip;
using fixtures::VideoClip;

// Holds the table of streams and turns a chosen entry into a file on disk. The small builders
// below describe the generated clips, and the table pairs each clip, or the name of a real file,
// with the stream indexes to decode and the match to expect. Tests take the whole table by
// reference or a filtered copy of it, and the fixture's SetUp then makes or finds the file before
// the test body runs. An index of -1 means that the kind of stream is not decoded.
constexpr StreamChoice kVideoAndAudio{0, 1};
constexpr StreamChoice kVideoOnly{0, -1};
constexpr StreamChoice kAudioOnly{-1, 0};

// The default size is a whole number of macroblocks, 11 by 9. At 174x142 the last column and row
// of macroblocks are only partly shown: 174 is 10 * 16 + 14 and 142 is 8 * 16 + 14.
VideoClip Video(const char* codec, int width = 176, int height = 144, const char* extra = "") {
    VideoClip video;
    video.codec = codec;
    video.width = width;
    video.height = height;
    video.extra = extra;
    return video;
}

AudioClip Audio(const char* codec, int sampleRate = 44100, int channels = 2) {
    AudioClip audio;
    audio.codec = codec;
    audio.sampleRate = sampleRate;
    audio.channels = channels;
    return audio;
}

// The choice of streams in the table has to agree with the builder used: with both streams video
// is 0 and audio is 1, while a stream that is alone is 0, whichever kind it is.
Clip VideoWithAudio(VideoClip video, AudioClip audio) { return Clip{video, audio}; }
Clip VideoAlone(VideoClip video) { return Clip{video, std::nullopt}; }
Clip AudioAlone(AudioClip audio) { return Clip{std::nullopt, audio}; }

// None of these encoders takes odd sizes (ffmpeg rounds them down), so the
// second size is even but not a whole number of macroblocks.
const std::vector<StreamCase> kCases = {
    {"wmv1_wmav1_asf", "clip.asf", VideoWithAudio(Video("wmv1"), Audio("wmav1")), nullptr, kVideoAndAudio, false, CliPictureMatch::Close, CliAudioMatch::FloatRounding},
    {"wmv1_174x142_avi", "clip.avi", VideoAlone(Video("wmv1", 174, 142)), nullptr, kVideoOnly, false, CliPictureMatch::Close, CliAudioMatch::None},
    {"wmv2_wmav2_asf", "clip.asf", VideoWithAudio(Video("wmv2"), Audio("wmav2")), nullptr, kVideoAndAudio, false, CliPictureMatch::Exact, CliAudioMatch::FloatRounding},
    {"wmv2_174x142_wmav2_mono_avi", "clip.avi", VideoWithAudio(Video("wmv2", 174, 142), Audio("wmav2", 22050, 1)), nullptr, kVideoAndAudio, false, CliPictureMatch::Exact, CliAudioMatch::FloatRounding},
    {"msmpeg4v2_wmav2_48k_asf", "clip.asf", VideoWithAudio(Video("msmpeg4v2"), Audio("wmav2", 48000, 2)), nullptr, kVideoAndAudio, false, CliPictureMatch::Close, CliAudioMatch::FloatRounding},
    {"msmpeg4v2_174x142_avi", "clip.avi", VideoAlone(Video("msmpeg4v2", 174, 142)), nullptr, kVideoOnly, false, CliPictureMatch::Close, CliAudioMatch::None},
    {"msmpeg4v3_wmav1_mono_avi", "clip.avi", VideoWithAudio(Video("msmpeg4"), Audio("wmav1", 22050, 1)), nullptr, kVideoAndAudio, false, CliPictureMatch::Close, CliAudioMatch::FloatRounding},
    {"msmpeg4v3_174x142_asf", "clip.asf", VideoAlone(Video("msmpeg4", 174, 142)), nullptr, kVideoOnly, false, CliPictureMatch::Close, CliAudioMatch::None},
    {"mpeg4_mp4s_asf", "clip.asf", VideoAlone(Video("mpeg4", 176, 144, "-tag:v MP4S")), nullptr, kVideoOnly, false, CliPictureMatch::Close, CliAudioMatch::None},
    {"mpeg4_mp4s_bframes_174x142_avi", "clip.avi", VideoAlone(Video("mpeg4", 174, 142, "-tag:v MP4S -bf 2")), nullptr, kVideoOnly, true, CliPictureMatch::Close, CliAudioMatch::None},
    {"mpeg4_m4s2_avi", "clip.avi", VideoAlone(Video("mpeg4", 176, 144, "-tag:v M4S2")), nullptr, kVideoOnly, false, CliPictureMatch::Close, CliAudioMatch::None},
    {"mpeg4_m4s2_bframes_174x142_asf", "clip.asf", VideoAlone(Video("mpeg4", 174, 142, "-tag:v M4S2 -bf 2")), nullptr, kVideoOnly, true, CliPictureMatch::Close, CliAudioMatch::None},
    {"wmav1_mono_asf", "clip.asf", AudioAlone(Audio("wmav1", 22050, 1)), nullptr, kAudioOnly, false, CliPictureMatch::None, CliAudioMatch::FloatRounding},
    {"wmav2_avi", "clip.avi", AudioAlone(Audio("wmav2")), nullptr, kAudioOnly, false, CliPictureMatch::None, CliAudioMatch::FloatRounding},
    {"real_wmv3_wma2", nullptr, Clip{}, "wmv3-main-768x576-wma2.wmv", {1, 0}, false, CliPictureMatch::Exact, CliAudioMatch::FloatRounding},
    {"real_wma2", nullptr, Clip{}, "wma2-44k-stereo.wma", kAudioOnly, false, CliPictureMatch::None, CliAudioMatch::FloatRounding},
    {"real_wmalossless", nullptr, Clip{}, "wmalossless-44k-stereo.wma", kAudioOnly, false, CliPictureMatch::None, CliAudioMatch::Exact},
    {"real_wmalossless_one_packet", nullptr, Clip{}, "wmalossless-44k-stereo-short.wma", kAudioOnly, false, CliPictureMatch::None, CliAudioMatch::Exact},
    {"real_wmapro", nullptr, Clip{}, "wmapro-44k-stereo.wma", kAudioOnly, false, CliPictureMatch::None, CliAudioMatch::FloatRounding},
    {"real_wmapro_6ch", nullptr, Clip{}, "wmapro-6ch-48k-cut.wma", kAudioOnly, false, CliPictureMatch::None, CliAudioMatch::FloatRounding},
    {"real_wmavoice", nullptr, Clip{}, "wmavoice-22k-mono.wma", kAudioOnly, false, CliPictureMatch::None, CliAudioMatch::None},
    {"real_mpg4", nullptr, Clip{}, "mpg4-352x240.avi", kVideoOnly, false, CliPictureMatch::Close, CliAudioMatch::None},
    {"real_vc1_advanced", nullptr, Clip{}, "vc1-advanced-384x384.wmv", kVideoOnly, true, CliPictureMatch::Exact, CliAudioMatch::None},
    // Stream 0 is a cover picture, which the host leaves out.
    {"real_wvp2_wma2", nullptr, Clip{}, "wvp2-240x180-wma2-cover.wmv", {2, 1}, false, CliPictureMatch::Exact, CliAudioMatch::FloatRounding},
    {"real_mss2_wma2", nullptr, Clip{}, "mss2-1600x900-wma2-22k.wmv", {1, 0}, false, CliPictureMatch::None, CliAudioMatch::FloatRounding},
};

}  // namespace

// The table is filled during static initialization, whose order between source files is not fixed,
// so a static initializer elsewhere must not read it through this function. Parameter generators
// may, because GoogleTest evaluates them later, when it registers the tests.
const std::vector<StreamCase>& StreamCases() { return kCases; }

// The result follows the order of the names given, not that of the table: asking for real_wma2 and
// then wmav2_avi returns them in that order, although the table has them the other way round. A
// name that matches nothing adds nothing and raises no error, and a name given twice adds its case
// twice.
std::vector<StreamCase> CasesNamed(std::initializer_list<std::string> names) {
    std::vector<StreamCase> cases;
    for (const std::string& name : names)
        for (const StreamCase& candidate : kCases)
            if (name == candidate.name) cases.push_back(candidate);
    return cases;
}

// Keeps the order of the table and calls the predicate once for each entry; if it accepts none,
// the result is empty.
std::vector<StreamCase> CasesWhere(const std::function<bool(const StreamCase&)>& wanted) {
    std::vector<StreamCase> cases;
    for (const StreamCase& candidate : kCases)
        if (wanted(candidate)) cases.push_back(candidate);
    return cases;
}

void PrintTo(const StreamCase& streamCase, std::ostream* out) { *out << streamCase.name; }

// GoogleTest makes this the suffix of the test's name, so the names in the table have to be unique
// and hold only letters, digits and underscores.
std::string CaseName(const testing::TestParamInfo<StreamCase>& info) { return info.param.name; }

// A fatal failure here keeps GoogleTest from running the test body, so the tests built on this
// fixture need not check again that the file was made.
void StreamCaseTest::SetUp() {
    const StreamCase& streamCase = GetParam();
    if (streamCase.shared != nullptr) {
        m_file = fixtures::SharedMedia(streamCase.shared);
        if (m_file.empty()) QEL_MEDIA_MISSING() << "../shared/media/" << streamCase.shared << " is not there";
    } else {
        // Only a generated clip needs the temporary folder; a shared file is used from where it
        // lies.
        ASSERT_FALSE(m_folder.Path().empty());
        m_file = m_folder.Make(streamCase.file, streamCase.clip);
        ASSERT_FALSE(m_file.empty()) << "ffmpeg could not make the " << streamCase.name << " fixture";
    }
}

}  // namespace e2e
