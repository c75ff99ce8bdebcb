// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What the benchmarks measured, as the console reporter prints it: one entry
// per benchmark, the fastest of its repetitions when there are several (see
// fastest_repetition.h). A benchmark that measures contenders side by side
// reports counters <who>_seconds (each contender's time) and other <who>_
// counters; it becomes one entry per contender, <case>/<who>, with the <who>_
// counters under their plain names.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

struct Measurement {
    std::string name;  // <case>/<who>
    double nanoseconds = 0;  // processor time per iteration
    std::map<std::string, double> counters;  // as the benchmark set them
    std::string label;  // the benchmark's own note (SetLabel), e.g. the path that ran
    std::string error;  // why the benchmark could not run, if it could not
};

class MeasurementLog : public benchmark::ConsoleReporter {
public:
    // Prints in colour only to a terminal.
    MeasurementLog();

    void ReportRuns(const std::vector<Run>& runs) override;

    // In the order the benchmarks ran.
    const std::vector<Measurement>& Measurements() const { return m_measurements; }

private:
    Measurement& Entry(const std::string& name);
    void Record(const Run& run);
    void RecordSideBySide(const Run& run);

    std::vector<Measurement> m_measurements;
};
