// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// qel-bench: every benchmark of the plug-in against its peers, then the table
// of ratios. Google Benchmark's own flags apply; besides them:
//   --report-dir=DIR   also write the table to DIR/table.txt, as JSON to
//                      DIR/summary.json and as chart data to DIR/ratios.dat
#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/comparison_table.h"
#include "bench/conversion_benchmarks.h"
#include "bench/decode_benchmarks.h"
#include "bench/measurement_log.h"
#include "bench/process_benchmarks.h"
#include "bench/scaling_benchmarks.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

bool WriteFile(const std::string& path, void (*write)(const ComparisonTable&, std::ostream&),
               const ComparisonTable& table) {
    std::ofstream file(path);
    write(table, file);
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string reportDir;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        constexpr std::string_view kReportDir = "--report-dir=";
        if (argument.starts_with(kReportDir)) {
            reportDir = argument.substr(kReportDir.size());
            continue;
        }
        std::cerr << "qel-bench: unknown argument " << argument << "\n";
        return 2;
    }

    // Decoders' notes about the streams would drown the figures.
    av_log_set_level(AV_LOG_ERROR);
    std::vector<DeclaredComparison> comparisons;
    for (const auto registerBenchmarks : {RegisterConversionBenchmarks, RegisterDecodeBenchmarks,
                                          RegisterScalingBenchmarks, RegisterProcessBenchmarks}) {
        const std::vector<DeclaredComparison> declared = registerBenchmarks();
        comparisons.insert(comparisons.end(), declared.begin(), declared.end());
    }
    MeasurementLog log;
    benchmark::RunSpecifiedBenchmarks(&log);
    benchmark::Shutdown();

    const ComparisonTable table = Compare(log.Measurements(), comparisons);
    std::cout << "\n";
    PrintTable(table, std::cout);
    if (!reportDir.empty()) {
        if (!WriteFile(reportDir + "/table.txt", PrintTable, table) ||
            !WriteFile(reportDir + "/summary.json", WriteJson, table) ||
            !WriteFile(reportDir + "/ratios.dat", WriteChartData, table)) {
            std::cerr << "qel-bench: cannot write the report under " << reportDir << "\n";
            return 1;
        }
    }
    return 0;
}
