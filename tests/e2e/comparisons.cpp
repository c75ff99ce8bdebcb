// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/e2e/comparisons.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace e2e {

// The comparisons treat what the reference's drain gave as the tail of its pictures and bytes, so
// the plug-in's output must equal the part before it. Tests ask here first: with 3 pictures, all 3
// drained, and no audio, nothing is left to compare and ExpectNothingDecoded applies instead.
bool DeliversAnything(const Decoded& reference) {
    return reference.pictures.size() > static_cast<std::size_t>(reference.drainedPictures) ||
           reference.pcm.size() > reference.drainedPcmBytes;
}

void ExpectNothingDecoded(const Decoded& plugin) {
    EXPECT_EQ(plugin.process.exitCode, 1) << plugin.process.errors;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(plugin.process.errors.rfind("qel-decode: nothing could be decoded", 0), 0u) << plugin.process.errors;
    EXPECT_EQ(std::count(plugin.process.errors.begin(), plugin.process.errors.end(), '\n'), 1) << plugin.process.errors;
}

void ExpectSamePictures(const Decoded& plugin, const Decoded& reference) {
    const std::size_t expected = reference.pictures.size() - static_cast<std::size_t>(reference.drainedPictures);
    // Fatal, because the loop below indexes both lists up to this count.
    ASSERT_EQ(plugin.pictures.size(), expected)
        << reference.pictures.size() << " pictures in the reference, " << reference.drainedPictures << " of them drained";
    int differing = 0;
    for (std::size_t i = 0; i < expected; ++i) {
        // The counter moves only when the MD5s differ, and only the first difference is reported:
        // if pictures 4, 5 and 9 differ, picture 4 is named and the final check shows 3.
        if (plugin.pictures[i].md5 != reference.pictures[i].md5 && differing++ == 0) {
            ADD_FAILURE() << "picture " << i << " differs from the reference's";
        }
        EXPECT_EQ(plugin.pictures[i].time, reference.pictures[i].time) << "time of picture " << i;
    }
    EXPECT_EQ(differing, 0) << "pictures that differ";
}

void ExpectSameSamples(const Decoded& plugin, const Decoded& reference) {
    // The sizes must agree before std::mismatch, which reads the reference as far as the plug-in's
    // bytes go.
    ASSERT_EQ(plugin.pcm.size(), reference.pcm.size() - reference.drainedPcmBytes)
        << reference.pcm.size() << " bytes in the reference, " << reference.drainedPcmBytes << " of them drained";
    const auto mismatch = std::mismatch(plugin.pcm.begin(), plugin.pcm.end(), reference.pcm.begin());
    EXPECT_TRUE(mismatch.first == plugin.pcm.end()) << "first differing sample at byte " << (mismatch.first - plugin.pcm.begin());
}

SampleDifferences CompareSamples(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    SampleDifferences differences;
    // An odd last byte is dropped: 7 and 10 bytes give 3 samples.
    differences.compared = std::min(a.size(), b.size()) / 2;
    for (std::size_t i = 0; i < differences.compared; ++i) {
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::memcpy(&x, &a[2 * i], 2);
        std::memcpy(&y, &b[2 * i], 2);
        // The subtraction is done in int, so even -32768 against 32767 gives 65535 without
        // overflow.
        const int difference = std::abs(x - y);
        if (difference == 0) continue;
        ++differences.differing;
        differences.largest = std::max(differences.largest, difference);
    }
    return differences;
}

double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    const std::size_t size = std::min(a.size(), b.size());
    double squares = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const double difference = static_cast<double>(a[i]) - b[i];
        squares += difference * difference;
    }
    // Equal input would divide by zero below; empty input counts as equal too.
    if (squares == 0 || size == 0) return std::numeric_limits<double>::infinity();
    // With every byte off by one, squares equals size and the result is about 48.1 dB.
    return 10.0 * std::log10(255.0 * 255.0 * static_cast<double>(size) / squares);
}

}  // namespace e2e
