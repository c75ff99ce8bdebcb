// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The benchmarks' results side by side: each comparison the benchmark files
// declared, ours against a peer, as a ratio of times (below 1: ours is
// faster), with the target where there is one; and the heap allocations per
// streaming call of the cases whose measurement of ours counts them.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench/declared_comparison.h"
#include "bench/measurement_log.h"

struct Comparison {
    std::string caseName;  // e.g. "Rgb24ToPlanar/1280x720"
    const Measurement* ours;
    const Measurement* peer;
    std::string vs;                // what the peer is
    double ratio;                  // ours / peer, in time
    std::optional<double> target;  // the largest ratio that meets it
    bool Met() const { return !target || ratio <= *target; }
};

struct AllocationCount {
    std::string caseName;
    double pluginPerCall;         // in the plug-in's own code, the target being 0
    double decoderObjectPerCall;  // in the decoder object behind it
    bool Met() const { return pluginPerCall == 0; }
};

struct ComparisonTable {
    std::vector<Comparison> comparisons;
    std::vector<AllocationCount> allocations;
    std::vector<const Measurement*> failures;  // benchmarks that could not run
};

// Rows follow the declarations; one whose measurements are missing or failed
// is left out. The measurements must outlive the table.
ComparisonTable Compare(const std::vector<Measurement>& measurements,
                        const std::vector<DeclaredComparison>& declared);

void PrintTable(const ComparisonTable& table, std::ostream& out);
void WriteJson(const ComparisonTable& table, std::ostream& out);
// One line per comparison for gnuplot: label, ratio, target (0 for none).
void WriteChartData(const ComparisonTable& table, std::ostream& out);
