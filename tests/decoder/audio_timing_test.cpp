// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/decoder/audio_timing.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace audio_timing;

// Durations count ten millionths of a second: 4410 bytes at 176400 bytes a second last 0.025 s,
// which is 250000. Fractions are dropped, so a single byte at 44100 bytes a second gives 226, not
// 227.
TEST(AudioTimingTest, DurationsFollowTheBytesPerSecond) {
    struct Case {
        std::int32_t rate, channels;
        std::uint32_t length;
        std::int32_t duration;
    } cases[] = {
        {44100, 2, 4410, 250000},
        {44100, 2, 176400, 10000000},
        {48000, 2, 4096, 213333},  // truncated
        {22050, 1, 1, 226},
        {8000, 1, 16000, 10000000},
    };
    for (const Case& c : cases) {
        const std::int32_t bytesPerSecond = BytesPerSecond(16, c.channels, c.rate);
        EXPECT_EQ(bytesPerSecond, 2 * c.channels * c.rate);
        EXPECT_EQ(BlockDuration(c.length, bytesPerSecond), c.duration) << c.rate << " Hz, " << c.length << " bytes";
    }
}

TEST(AudioTimingTest, BytesPerSecondWrapsLikeThirtyTwoBitArithmetic) {
    // 16 * 65536 * 4096 = 2^32 wraps to 0; 16 * 3 * 2^26 wraps to a negative value.
    EXPECT_EQ(BytesPerSecond(16, 65536, 4096), 0);
    // The product wraps before it is divided by 8: 0xC0000000 read as signed is -1073741824, which
    // gives -134217728.
    EXPECT_EQ(BytesPerSecond(16, 3, 1 << 26), static_cast<std::int32_t>(0xC0000000u) / 8);
}

TEST(AudioTimingTest, BytesPerSecondWrappedToZeroGiveNoDuration) {
    // 2^27 Hz in stereo: 2^29 bytes of PCM a second, which the set-up accepts,
    // while 16 * 2 * 2^27 wraps to 0.
    const std::int32_t bytesPerSecond = BytesPerSecond(16, 2, 1 << 27);
    // The next check means something only if the rate really is 0, the value BlockDuration must
    // not divide by.
    ASSERT_EQ(bytesPerSecond, 0);
    EXPECT_EQ(BlockDuration(4096, bytesPerSecond), 0);
}

// `last` and `lastDuration` describe the previous block, whose end is their sum; `joined` is the
// expected result.
struct Join {
    const char* name;
    std::int64_t timestamp, last, lastDuration, joined;
};

class JoinTest : public ::testing::TestWithParam<Join> {};

// A timestamp at most 1000000 units from the previous block's end, on either side, is replaced by
// that end. With the end at 250000, both 1250000 and -750000 become 250000, while 1250001 is kept.
// Without a previous block the timestamp stays as it is.
TEST_P(JoinTest, JoinsWithinATenthOfASecond) {
    const Join& j = GetParam();
    EXPECT_EQ(JoinedTimestamp(j.timestamp, j.last, j.lastDuration), j.joined);
}

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// In FarApartExtremes the distance from kMin + 10 to kMax does not fit in a signed 64-bit value; a
// wrapped difference would look small and join the two.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinTest,
    ::testing::Values(Join{"First", 1234, kNoTimestamp, 0, 1234},
                      Join{"SlightlyLate", 250100, 0, 250000, 250000},
                      Join{"ExactlyATenthLate", 1250000, 0, 250000, 250000},
                      Join{"JustBeyond", 1250001, 0, 250000, 1250001},
                      Join{"Early", 0, 0, 250000, 250000},
                      Join{"ExactlyATenthEarly", -750000, 0, 250000, 250000},
                      Join{"GapOfTwoToTheThirtyTwo", 250000 + (std::int64_t{1} << 32) + 100, 0, 250000,
                           250000 + (std::int64_t{1} << 32) + 100},
                      // The full 64-bit distance, without overflow at the extremes.
                      Join{"FarApartExtremes", kMax, kMin + 10, 0, kMax},
                      Join{"NearTheTop", kMax - 1000, kMax - 300000, 300000, kMax},
                      Join{"NearTheBottom", kMin, kMin + 5, 0, kMin + 5}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
