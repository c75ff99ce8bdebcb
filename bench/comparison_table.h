// The benchmarks' results side by side: for every case, the plug-in's code
// ("ours" or "plugin") against each peer measured on the same case, as a
// ratio of times (below 1: ours is faster), with the target where there is
// one; and the heap allocations per streaming call of the decoding cases.
// Scaling/<stream>-x<N>, N decoders on N threads, is compared with one
// decoder measured in turn with them, in wall-clock and in processor time:
// the ratio of the pass times is N x one decoder's rate over the aggregate
// rate.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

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

// Rows follow the cases of `order`, a list of benchmark names. The
// measurements must outlive the table.
ComparisonTable Compare(const std::vector<Measurement>& measurements, const std::vector<std::string>& order);

void PrintTable(const ComparisonTable& table, std::ostream& out);
void WriteJson(const ComparisonTable& table, std::ostream& out);
// One line per comparison for gnuplot: label, ratio, target (0 for none).
void WriteChartData(const ComparisonTable& table, std::ostream& out);
