// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Adds the "min" statistic over a benchmark's repetitions. On a machine that
// other work shares, interference only ever slows a run down, so the fastest
// repetition is the steadiest estimate of what the code itself costs; the
// comparison table uses it, with rates worked out from the per-iteration
// counters ("pixels", "bytes", "frames", "samples").
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

inline benchmark::internal::Benchmark* WithFastestRepetition(benchmark::internal::Benchmark* registered) {
    return registered->ComputeStatistics(
        "min", [](const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); });
}
