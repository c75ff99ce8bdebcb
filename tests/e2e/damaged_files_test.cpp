// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Damaged copies of every fixture decode without a crash, and through the
// plug-in they give exactly what the direct decode of the same copy gives
// (all but its drain): the decoder objects conceal and skip as libavcodec
// does.
#include <gtest/gtest.h>

#include "tests/e2e/comparisons.h"
#include "tests/e2e/stream_cases.h"

namespace e2e {
namespace {

// Damage is done to the first MiB at most, which keeps the large real files
// quick; cutting off the rest is damage of its own kind.
constexpr std::size_t kLargestCopy = 1 << 20;
constexpr double kTruncatedShare = 0.6;
constexpr std::size_t kUntouchedHead = 4096;  // container headers stay readable
constexpr std::size_t kFlipEvery = 997;

class DamagedFiles : public StreamCaseTest {
protected:
    std::vector<std::uint8_t> Head() const {
        std::vector<std::uint8_t> bytes = ReadFile(m_file);
        bytes.resize(std::min(bytes.size(), kLargestCopy));
        return bytes;
    }

    void ExpectLikeTheDirectDecode(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path copy = m_folder.Path() / (name + m_file.extension().string());
        WriteFile(copy, bytes);
        const Decoded reference = DecodeDirectly(copy, GetParam().streams, m_folder.Path());
        const Decoded plugin = DecodeThroughPlugin(copy, GetParam().streams, m_folder.Path());
        ASSERT_EQ(plugin.process.signal, 0) << "qel-decode crashed";
        if (reference.process.exitCode != 0) {
            // Too little is left to open (the one-packet file): a clean refusal.
            EXPECT_EQ(plugin.process.exitCode, 1);
            EXPECT_EQ(plugin.process.errors.rfind("qel-decode: ", 0), 0u) << plugin.process.errors;
            return;
        }
        // What is left decodes only in the drain at the end.
        if (!DeliversAnything(reference)) return ExpectNothingDecoded(plugin);
        ASSERT_EQ(plugin.process.exitCode, 0) << plugin.process.errors;
        if (GetParam().streams.video >= 0) ExpectSamePictures(plugin, reference);
        if (GetParam().streams.audio >= 0) ExpectSameSamples(plugin, reference);
    }
};

TEST_P(DamagedFiles, TruncatedCopy) {
    std::vector<std::uint8_t> bytes = Head();
    bytes.resize(static_cast<std::size_t>(static_cast<double>(bytes.size()) * kTruncatedShare));
    ExpectLikeTheDirectDecode("truncated", bytes);
}

TEST_P(DamagedFiles, CopyWithFlippedBits) {
    std::vector<std::uint8_t> bytes = Head();
    for (std::size_t at = kUntouchedHead; at < bytes.size(); at += kFlipEvery) bytes[at] ^= static_cast<std::uint8_t>(1 << (at % 8));
    ExpectLikeTheDirectDecode("flipped", bytes);
}

INSTANTIATE_TEST_SUITE_P(Streams, DamagedFiles, testing::ValuesIn(StreamCases()), CaseName);

}  // namespace
}  // namespace e2e
