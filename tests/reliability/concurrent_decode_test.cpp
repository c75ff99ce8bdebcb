// 16 decoders of 8 codecs, open at the same time on 8 threads, decoding
// generated streams concurrently: each must deliver exactly what the same
// stream gives when decoded alone on one thread. ./run test also runs this
// program under Helgrind, which reports any unordered access the threads
// share.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/com/com_api.h"
#include "tests/reliability/generated_streams.h"
#include "tests/reliability/logged_decoder.h"

namespace {

constexpr std::size_t kThreads = 8;

// Holds every thread until the last has arrived. Built on a mutex and a
// condition variable, whose ordering Helgrind follows (std::barrier waits on
// atomics, which it does not).
class Gate {
public:
    explicit Gate(std::size_t threads) : m_waiting(threads) {}

    void ArriveAndWait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (--m_waiting == 0) m_open.notify_all();
        m_open.wait(lock, [this] { return m_waiting == 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_open;
    std::size_t m_waiting;
};

TEST(ConcurrentDecodeTest, SixteenDecodersOnEightThreadsDeliverTheSingleThreadedOutput) {
    const fixtures::FixtureFolder folder;
    const std::vector<GeneratedStream> streams = GenerateStreams(folder);
    ASSERT_EQ(streams.size(), 2 * kThreads) << "ffmpeg could not make the streams";

    // Each thread opens two decoders; all 16 are open before any decodes, and
    // each thread alternates between its two packet by packet. This runs
    // first, so that what libavcodec and the stand-in set up on first use is
    // set up by the threads at once.
    struct Result {
        bool open = false;
        int dropped = 0;
        std::vector<LoggedOutput> outputs;
    };
    std::vector<Result> results(streams.size());
    Gate allOpen(kThreads);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            CoInitializeEx(nullptr, 0);
            {
                LoggedDecoder first(streams[2 * t].stream), second(streams[2 * t + 1].stream);
                allOpen.ArriveAndWait();
                bool more = true;
                while (more) more = first.Step() | second.Step();
                results[2 * t] = {first.IsOpen(), first.Dropped(), first.Outputs()};
                results[2 * t + 1] = {second.IsOpen(), second.Dropped(), second.Outputs()};
            }
            CoUninitialize();
        });
    }
    for (std::thread& thread : threads) thread.join();

    std::vector<std::vector<LoggedOutput>> alone;
    for (const GeneratedStream& generated : streams) {
        alone.push_back(DecodeAll(generated.stream));
        ASSERT_FALSE(alone.back().empty()) << generated.name << " gives nothing even on one thread";
    }

    for (std::size_t i = 0; i < streams.size(); ++i) {
        SCOPED_TRACE(streams[i].name);
        ASSERT_TRUE(results[i].open);
        EXPECT_EQ(results[i].dropped, 0);
        ASSERT_EQ(results[i].outputs.size(), alone[i].size());
        for (std::size_t output = 0; output < alone[i].size(); ++output)
            EXPECT_TRUE(results[i].outputs[output] == alone[i][output]) << "output " << output << " differs";
    }
}

}  // namespace
