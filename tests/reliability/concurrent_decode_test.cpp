// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// 16 decoders of 8 codecs, open at the same time on 8 threads, decoding
// generated streams concurrently: each must deliver exactly what the same
// stream gives when decoded alone on one thread. ./run test also runs this
// program under Valgrind's DRD, which reports any unordered access the
// threads share.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "tests/reliability/generated_streams.h"
#include "tests/reliability/logged_decoder.h"
#include "tests/support/paired_decoders.h"

namespace {

constexpr std::size_t kThreads = 8;

TEST(ConcurrentDecodeTest, SixteenDecodersOnEightThreadsDeliverTheSingleThreadedOutput) {
    const fixtures::FixtureFolder folder;
    const std::vector<GeneratedStream> streams = GenerateStreams(folder);
    ASSERT_EQ(streams.size(), 2 * kThreads) << "ffmpeg could not make the streams";

    // Each thread opens two decoders; all 16 are open before any decodes, and
    // each thread alternates between its two packet by packet. This runs
    // first, so that what libavcodec and the stand-in set up on first use is
    // set up by the threads at once.
    const auto runs = DecodeInPairsOnThreads<LoggedDecoder>(
        kThreads, [&](std::size_t i) { return std::make_unique<LoggedDecoder>(streams[i].stream); });

    for (std::size_t i = 0; i < streams.size(); ++i) {
        SCOPED_TRACE(streams[i].name);
        const std::vector<LoggedOutput> alone = DecodeAll(streams[i].stream);
        ASSERT_FALSE(alone.empty()) << "gives nothing even on one thread";
        ExpectAsAlone(runs[i], alone);
    }
}

}  // namespace
