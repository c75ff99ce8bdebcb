// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/measurement_log.h"

#include <algorithm>
#include <string_view>

#include <unistd.h>

namespace {

// Prints the runs through the console reporter, then keeps figures from them in m_measurements for
// later reading. ReportRuns passes over runs that are neither single nor the minimum aggregate,
// and sends the rest to Record, or to RecordSideBySide when a counter ends in this suffix. Both
// write through Entry, which finds or creates the entry by name, so a later report under the same
// name updates the same entry.
constexpr std::string_view kSeconds = "_seconds";

// Processor time, as the rates are: on a shared machine it leaves out the
// time the benchmark was not running.
double Nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
    // The adjusted time is in the run's own unit: 2.5 ms has multiplier 1e3, so 2.5 * 1e9 / 1e3 =
    // 2,500,000 ns.
    return run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

}  // namespace

MeasurementLog::MeasurementLog() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

// The reference lasts only until a later call adds an entry, since push_back may move the vector's
// storage.
Measurement& MeasurementLog::Entry(const std::string& name) {
    const auto found = std::find_if(m_measurements.begin(), m_measurements.end(),
                                    [&](const Measurement& measurement) { return measurement.name == name; });
    if (found != m_measurements.end()) return *found;
    Measurement entry;
    entry.name = name;
    m_measurements.push_back(entry);
    return m_measurements.back();
}

void MeasurementLog::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            // Failed runs are recorded before the filter below, so the reason is kept whatever the
            // repetition count.
            Entry(run.run_name.function_name).error = run.error_message;
            continue;
        }
        const bool sideBySide = std::any_of(run.counters.begin(), run.counters.end(),
                                            [](const auto& counter) { return counter.first.ends_with(kSeconds); });
        // A single run stands for itself; of repetitions, the fastest.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
        if (!single && !fastest) continue;
        if (sideBySide)
            RecordSideBySide(run);
        else
            Record(run);
    }
}

void MeasurementLog::Record(const Run& run) {
    Measurement& entry = Entry(run.run_name.function_name);
    entry.nanoseconds = Nanoseconds(run);
    entry.label = run.report_label;
    for (const auto& [counter, value] : run.counters) entry.counters[counter] = value.value;
}

void MeasurementLog::RecordSideBySide(const Run& run) {
    const std::string& name = run.run_name.function_name;
    // Drops the last component of the name: "Process/a/side-by-side" becomes "Process/a".
    const std::string caseName = name.substr(0, name.rfind('/'));
    for (const auto& [counter, value] : run.counters) {
        if (!counter.ends_with(kSeconds)) continue;
        // The + 1 keeps the underscore: "one-wall_seconds" has 16 characters, 16 - 8 + 1 = 9,
        // giving "one-wall_" and an entry ending in "/one-wall".
        const std::string prefix = counter.substr(0, counter.size() - kSeconds.size() + 1);  // "<who>_"
        Measurement& entry = Entry(caseName + "/" + prefix.substr(0, prefix.size() - 1));
        entry.nanoseconds = value.value * 1e9;
        for (const auto& [other, otherValue] : run.counters) {
            // Matching from the start with the underscore keeps "wall_" from also taking the
            // "one-wall_" counters.
            if (other != counter && other.starts_with(prefix)) entry.counters[other.substr(prefix.size())] = otherValue.value;
        }
    }
}
