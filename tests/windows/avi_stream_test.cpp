// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The AVI reader on the streams that run_under_wine.sh generates with the
// ffmpeg CLI: 25 WMV2 pictures at 176 x 144 and 25 frames per second, and two
// seconds of WMA2 stereo at 44.1 kHz, each checked against the CLI's decode.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/missing_media.h"
#include "tests/windows/avi_stream.h"
#include "tests/windows/fixture_files.h"

namespace {

std::size_t FileSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return file ? static_cast<std::size_t>(file.tellg()) : 0;
}

TEST(AviStream, ReadsTheGeneratedWmv2Stream) {
    const std::optional<AviStream> avi = ReadAviStream(FixturePath("wmv2.avi"));
    if (!avi) QEL_MEDIA_MISSING() << "no generated wmv2.avi (the ffmpeg CLI makes it)";
    EXPECT_EQ(avi->stream.kind, kStreamKindVideo);
    EXPECT_EQ(avi->stream.width, 176);
    EXPECT_EQ(avi->stream.height, 144);
    EXPECT_DOUBLE_EQ(avi->stream.frameRate, 25.0);
    EXPECT_EQ(avi->stream.compression, 0x32564D57u) << "WMV2";
    EXPECT_FALSE(avi->codecPrivate.empty()) << "WMV2 carries codec-private bytes";
    // One packet per picture of the CLI's decode, 40 ms apart.
    ASSERT_EQ(avi->packets.size(), FileSize(FixturePath("wmv2.yuv")) / (176 * 144 * 3 / 2));
    EXPECT_EQ(avi->packets[1].timestamp - avi->packets[0].timestamp, 400000);
}

TEST(AviStream, ReadsTheGeneratedWma2Stream) {
    const std::optional<AviStream> avi = ReadAviStream(FixturePath("wma2.avi"));
    if (!avi) QEL_MEDIA_MISSING() << "no generated wma2.avi (the ffmpeg CLI makes it)";
    EXPECT_EQ(avi->stream.kind, kStreamKindAudio);
    EXPECT_EQ(avi->stream.sampleRate, 44100);
    EXPECT_EQ(avi->stream.channels, 2);
    EXPECT_GT(avi->stream.blockAlign, 0);
    EXPECT_FALSE(avi->codecPrivate.empty()) << "WMA2 carries codec-private bytes";
    // Whole blocks, timed by the bytes before them; together about 2 s long.
    std::size_t bytes = 0;
    for (const AviPacket& packet : avi->packets) {
        EXPECT_EQ(packet.bytes.size() % avi->stream.blockAlign, 0u);
        EXPECT_EQ(packet.timestamp, static_cast<std::int64_t>(bytes) * 10000000 / avi->stream.avgBytesPerSec);
        bytes += packet.bytes.size();
    }
    const double seconds = static_cast<double>(bytes) / avi->stream.avgBytesPerSec;
    EXPECT_NEAR(seconds, FileSize(FixturePath("wma2.pcm")) / (44100.0 * 4), 0.1);
}

}  // namespace
