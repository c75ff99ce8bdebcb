// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/decoder/media_formats.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks media_formats::FrameDuration against fixed pairs of frame rate and duration in
// 100-nanosecond units, 10,000,000 to the second.
struct FrameRate {
    double rate;
    REFERENCE_TIME duration;
};

class FrameDurationTest : public ::testing::TestWithParam<FrameRate> {};

TEST_P(FrameDurationTest, TruncatesTenMillionOverTheRate) {
    EXPECT_EQ(media_formats::FrameDuration(GetParam().rate), GetParam().duration) << "rate " << GetParam().rate;
}

// 30000/1001 shows the truncation: 333,666.67 becomes 333,666, where rounding would give 333,667.
// The upper limit is 2,147,483,647, the largest signed 32-bit value: rate 0.005 gives
// 2,000,000,000 and fits, while 0.004 would need 2,500,000,000 and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Rates, FrameDurationTest,
    ::testing::Values(FrameRate{25.0, 400000}, FrameRate{29.97, 333667}, FrameRate{30000.0 / 1001.0, 333666},
                      FrameRate{0.005, 2000000000}, FrameRate{10000000.0 / 2147483647.0, 2147483647},
                      // Outside the host's contract: no duration rather than a wrapped one.
                      FrameRate{0.004, 0}, FrameRate{0.0, 0}, FrameRate{-25.0, 0},
                      FrameRate{std::numeric_limits<double>::quiet_NaN(), 0},
                      FrameRate{std::numeric_limits<double>::infinity(), 0}, FrameRate{1e-300, 0}));

}  // namespace
