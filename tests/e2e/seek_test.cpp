// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// --seek moves the demuxer to the key picture at or before the time and
// flushes the plug-in's decoders: from there the pictures and samples match
// the direct decode started at the same place.
#include <gtest/gtest.h>

#include "tests/e2e/comparisons.h"
#include "tests/e2e/stream_cases.h"
#include "tests/support/missing_media.h"

namespace e2e {
namespace {

// Runs each case through three decodes: the whole stream directly, the direct decode from the seek
// point, and the plug-in with the same seek. The whole decode serves only as a measure of length,
// to show that the seek left something out; pictures and samples are compared with the seeked
// direct decode. A stream index below zero in the case turns off the checks for that kind of
// stream.
struct SeekCase {
    const char* name;
    fixtures::Clip clip;  // generated unless `shared` names a real file
    const char* file;
    const char* shared;
    StreamChoice streams;
    double seconds;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SeekCase; without it a failing case would be shown as raw bytes.
void PrintTo(const SeekCase& seekCase, std::ostream* out) { *out << seekCase.name; }

// A null codec leaves that stream out of the clip, and with a null video codec the extra options
// are ignored too.
fixtures::Clip ThreeSeconds(const char* video, const char* extra, const char* audio) {
    fixtures::Clip clip;
    if (video != nullptr) {
        clip.video = fixtures::VideoClip{};
        clip.video->codec = video;
        clip.video->frames = 75;
        clip.video->extra = extra;
    }
    if (audio != nullptr) {
        clip.audio = fixtures::AudioClip{};
        clip.audio->codec = audio;
        clip.audio->seconds = 3;
    }
    return clip;
}

// With -g 10 a key picture comes at least every ten frames, so one lies between the start and the
// seek point. If the first picture were the only key picture, the seek would land on it and the
// check that something was skipped would fail.
const SeekCase kSeekCases[] = {
    {"wmv2_wmav2_asf", ThreeSeconds("wmv2", "-g 10", "wmav2"), "clip.asf", nullptr, {0, 1}, 1.5},
    {"msmpeg4v3_avi", ThreeSeconds("msmpeg4", "-g 10", nullptr), "clip.avi", nullptr, {0, -1}, 1.7},
    {"mpeg4_bframes_asf", ThreeSeconds("mpeg4", "-g 10 -bf 2 -tag:v M4S2", nullptr), "clip.asf", nullptr, {0, -1}, 2.0},
    {"wmav1_asf", ThreeSeconds(nullptr, "", "wmav1"), "clip.asf", nullptr, {-1, 0}, 1.0},
    {"real_wmv3_wma2", {}, nullptr, "wmv3-main-768x576-wma2.wmv", {1, 0}, 3.5},
    {"real_wma2", {}, nullptr, "wma2-44k-stereo.wma", {-1, 0}, 2.0},
};

class SeekAndFlush : public testing::TestWithParam<SeekCase> {};

TEST_P(SeekAndFlush, DecodingFromTheSeekPointMatchesTheDirectDecode) {
    const SeekCase& seekCase = GetParam();
    fixtures::FixtureFolder folder;
    std::filesystem::path file;
    if (seekCase.shared != nullptr) {
        file = fixtures::SharedMedia(seekCase.shared);
        if (file.empty()) QEL_MEDIA_MISSING() << "../shared/media/" << seekCase.shared << " is not there";
    } else {
        file = folder.Make(seekCase.file, seekCase.clip);
        ASSERT_FALSE(file.empty()) << "ffmpeg could not make the fixture";
    }
    const Decoded whole = DecodeDirectly(file, seekCase.streams, folder.Path());
    const Decoded reference = DecodeDirectly(file, seekCase.streams, folder.Path(), seekCase.seconds);
    ASSERT_EQ(reference.process.exitCode, 0) << reference.process.errors;
    ToolOptions options;
    options.seekSeconds = seekCase.seconds;
    const Decoded plugin = DecodeThroughPlugin(file, seekCase.streams, folder.Path(), options);
    ASSERT_EQ(plugin.process.exitCode, 0) << plugin.process.errors;

    if (seekCase.streams.video >= 0) {
        ASSERT_FALSE(plugin.pictures.empty());
        EXPECT_LT(plugin.pictures.size(), whole.pictures.size()) << "the seek skipped nothing";
        // Picture times count 100 ns units: a seek to 1.5 seconds allows a first picture at
        // 15000000 or earlier, since the key picture may lie before the requested time.
        EXPECT_LE(plugin.pictures.front().time, static_cast<std::int64_t>(seekCase.seconds * 1e7)) << "starts after the seek point";
        ExpectSamePictures(plugin, reference);
    }
    if (seekCase.streams.audio >= 0) {
        EXPECT_LT(plugin.pcm.size(), whole.pcm.size()) << "the seek skipped nothing";
        ExpectSameSamples(plugin, reference);
    }
}

std::string SeekCaseName(const testing::TestParamInfo<SeekCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Streams, SeekAndFlush, testing::ValuesIn(kSeekCases), SeekCaseName);

}  // namespace
}  // namespace e2e
