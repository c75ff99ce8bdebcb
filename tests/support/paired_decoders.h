// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The thread tests' loop, for the Linux build and the Windows one alike:
// decoders in pairs on many threads at once, all open before any decodes,
// each thread stepping its two in turn packet by packet; and the check that
// each gave what its stream gives decoded alone.
//
// A Decoder is opened by its constructor and answers IsOpen(), Step() (false
// once every packet has been offered), Dropped() and Outputs().
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/com/com_api.h"

// Holds every thread until the last has arrived. Built on a mutex and a
// condition variable, whose ordering Valgrind's thread checkers follow
// (std::barrier waits on atomics, which they do not).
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

template <typename Output>
struct PairedRun {
    bool open = false;
    int dropped = 0;
    std::vector<Output> outputs;
};

// Thread t (COM initialised on it) opens decoders 2t and 2t + 1 with
// open(index), which answers a std::unique_ptr<Decoder>, and steps them in
// turn until both are through. Answers every decoder's run, by index.
template <typename Decoder, typename Open>
auto DecodeInPairsOnThreads(std::size_t threads, Open open) {
    using Output = typename std::remove_cvref_t<decltype(std::declval<const Decoder&>().Outputs())>::value_type;
    std::vector<PairedRun<Output>> runs(2 * threads);
    Gate allOpen(threads);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            {
                const std::unique_ptr<Decoder> first = open(2 * t), second = open(2 * t + 1);
                allOpen.ArriveAndWait();
                bool more = true;
                while (more) more = first->Step() | second->Step();
                runs[2 * t] = {first->IsOpen(), first->Dropped(), first->Outputs()};
                runs[2 * t + 1] = {second->IsOpen(), second->Dropped(), second->Outputs()};
            }
            CoUninitialize();
        });
    }
    for (std::thread& worker : workers) worker.join();
    return runs;
}

// The run was open, dropped nothing and gave exactly the outputs alone gave.
template <typename Output>
void ExpectAsAlone(const PairedRun<Output>& run, const std::vector<Output>& alone) {
    ASSERT_TRUE(run.open);
    EXPECT_EQ(run.dropped, 0);
    ASSERT_EQ(run.outputs.size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_TRUE(run.outputs[i] == alone[i]) << "output " << i << " differs";
}
