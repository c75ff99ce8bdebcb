// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/comparison_table.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <thread>

namespace {

// Pairs declared benchmark names with their measurements and reports each pair as a ratio of
// times. Compare builds the table, whose rows point into the caller's measurements, and the print,
// JSON and chart writers only read it. A name splits at its last slash into case and contender:
// Rgb24ToPlanar/1280x720/memcpy gives Rgb24ToPlanar/1280x720 and memcpy. Figures other than the
// time come from a measurement's named counters, with -1 standing for an absent one.
std::string CaseOf(const std::string& name) { return name.substr(0, name.rfind('/')); }
// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned.
std::string WhoOf(const std::string& name) { return name.substr(name.rfind('/') + 1); }

// Callers test for a negative result to detect absence, so a counter read through here must not
// hold negative values of its own.
double Counter(const Measurement& measurement, const std::string& name) {
    const auto found = measurement.counters.find(name);
    return found == measurement.counters.end() ? -1 : found->second;
}

std::string Format(const char* format, double value) {
    char text[64];
    // The format must take exactly one double. Longer output is cut to 63 characters.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Duration(double nanoseconds) {
    // The unit is chosen before rounding: 2500000 gives 2.50 ms, while 999.7 stays below the
    // microsecond limit and prints as 1000 ns.
    if (nanoseconds >= 1e9) return Format("%.2f s", nanoseconds / 1e9);
    if (nanoseconds >= 1e6) return Format("%.2f ms", nanoseconds / 1e6);
    if (nanoseconds >= 1e3) return Format("%.1f us", nanoseconds / 1e3);
    return Format("%.0f ns", nanoseconds);
}

// Per second of the measured time, from a per-iteration counter; negative
// when the benchmark has no such counter.
double Rate(const Measurement& measurement, const std::string& counter) {
    const double perIteration = Counter(measurement, counter);
    // Counter and time both refer to one iteration, so 921600 pixels in 500000 ns is 1.8432e9
    // pixels per second. The check on the time also keeps a zero out of the division.
    return perIteration < 0 || measurement.nanoseconds <= 0 ? -1 : perIteration * 1e9 / measurement.nanoseconds;
}

// The rate that says most about the case: pictures or samples for decoding,
// pixels and source bytes for conversions.
std::string Throughput(const Measurement& measurement) {
    // The order decides: a measurement with frames is reported as video even if it has other
    // counters. It must carry pixels too, since that rate is not tested for absence here.
    if (const double frames = Rate(measurement, "frames"); frames >= 0)
        return Format("%.0f fps", frames) + Format(" %.0f Mpx/s", Rate(measurement, "pixels") / 1e6);
    if (const double samples = Rate(measurement, "samples"); samples >= 0)
        return Format("%.1f Msamples/s", samples / 1e6);
    std::string text;
    if (const double pixels = Rate(measurement, "pixels"); pixels >= 0) text += Format("%.0f Mpx/s", pixels / 1e6);
    if (const double bytes = Rate(measurement, "bytes"); bytes >= 0) text += Format(" %.2f GB/s", bytes / 1e9);
    return text;
}

std::string Padded(std::string text, std::size_t width) {
    // Text longer than the column is kept whole and pushes the rest of its row to the right.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            quoted += escaped;
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Keeps six significant digits, so 1234567 is written as 1.23457e+06.
std::string Number(double value) { return Format("%.6g", value); }

// "Rgb24ToPlanar/1280x720" as "Rgb24 1280x720", "Decode/wmv2-1280x720" as
// "wmv2-1280x720": the chart's labels are read at an angle.
std::string ChartLabel(std::string caseName) {
    // Removes the first occurrence of each word: Yuy2ToPlanar/1279x719 becomes Yuy2/1279x719, and
    // the loop below turns the slash into a space.
    for (const std::string_view drop : {std::string_view("Decode/"), std::string_view("ToPlanar")}) {
        const std::size_t found = caseName.find(drop);
        if (found != std::string::npos) caseName.erase(found, drop.size());
    }
    for (char& c : caseName)
        if (c == '/') c = ' ';
    return caseName;
}

void WriteMeasurement(const Measurement& measurement, std::ostream& out) {
    out << "{\"name\": " << Quoted(measurement.name) << ", \"nanoseconds\": " << Number(measurement.nanoseconds);
    if (!measurement.label.empty()) out << ", \"label\": " << Quoted(measurement.label);
    // Counters are written beside name, nanoseconds and label in the same object, so none of them
    // may reuse those keys.
    for (const auto& [counter, value] : measurement.counters) out << ", " << Quoted(counter) << ": " << Number(value);
    out << "}";
}

// Why a target was missed, where the measurement tells.
std::string MissReason(const Comparison& row) {
    if (row.Met()) return "";
    // A recorded load average takes precedence: the x87 explanation is reached only when there is
    // none.
    if (const double load = Counter(*row.ours, "load_before"); load >= 0)
        return Format("other work: load average %.1f", load) +
               Format(" on %.0f processors", static_cast<double>(std::thread::hardware_concurrency()));
    // The counter is in seconds and Duration takes nanoseconds, hence the factor: 0.002 is shown
    // as 2.00 ms.
    if (const double x87 = Counter(*row.ours, "x87_switch_time"); x87 >= 0)
        return "x87 switch " + Duration(x87 * 1e9) + " of the " +
               Duration(row.ours->nanoseconds - row.peer->nanoseconds) + " gap";
    return "";
}

// Ours as the table names it: its <who>, and its label (the path that ran, say).
std::string OursName(const Measurement& ours) {
    const std::string who = WhoOf(ours.name);
    return ours.label.empty() ? who : who + " [" + ours.label + "]";
}

}  // namespace

ComparisonTable Compare(const std::vector<Measurement>& measurements,
                        const std::vector<DeclaredComparison>& declared) {
    // A failed measurement looks the same as a missing one. The result points into the caller's
    // vector, so equal names give equal pointers, which the duplicate check below relies on.
    const auto find = [&](const std::string& name) -> const Measurement* {
        const auto found = std::find_if(measurements.begin(), measurements.end(),
                                        [&](const Measurement& measurement) { return measurement.name == name; });
        return found == measurements.end() || !found->error.empty() ? nullptr : &*found;
    };
    ComparisonTable table;
    for (const Measurement& measurement : measurements) {
        if (!measurement.error.empty()) table.failures.push_back(&measurement);
    }
    std::vector<const Measurement*> counted;
    for (const DeclaredComparison& comparison : declared) {
        const Measurement* ours = find(comparison.ours);
        const Measurement* peer = find(comparison.peer);
        if (ours == nullptr || peer == nullptr) continue;
        // 1.5 ms against a peer's 2 ms gives a ratio of 0.75. The peer's own contender name is
        // used when the declaration does not say what it is.
        table.comparisons.push_back({CaseOf(ours->name), ours, peer,
                                     comparison.vs.empty() ? WhoOf(peer->name) : comparison.vs,
                                     ours->nanoseconds / peer->nanoseconds, comparison.target});
        const double plugin = Counter(*ours, "allocations_per_call");
        // One measurement of ours can face several peers, so it is remembered to list its
        // allocations only once. A negative value means the counter is absent and no row is due.
        if (plugin < 0 || std::find(counted.begin(), counted.end(), ours) != counted.end()) continue;
        counted.push_back(ours);
        table.allocations.push_back({CaseOf(ours->name), plugin, Counter(*ours, "decoder_object_allocations_per_call")});
    }
    return table;
}

void PrintTable(const ComparisonTable& table, std::ostream& out) {
    out << Padded("case", 30) << Padded("ours", 27) << Padded("vs", 15) << Padded("ratio", 7) << Padded("target", 9) << Padded("", 5)
        << Padded("ours", 11) << Padded("peer", 11) << Padded("ours", 26) << "peer\n";
    for (const Comparison& row : table.comparisons) {
        // Empty target and verdict fields are padded as well, which keeps the later columns
        // aligned for rows without a target.
        out << Padded(row.caseName, 30) << Padded(OursName(*row.ours), 27) << Padded(row.vs, 15) << Padded(Format("%.3f", row.ratio), 7)
            << Padded(row.target ? "<= " + Format("%.3f", *row.target) : "", 9)
            << Padded(row.target ? (row.Met() ? "ok" : "MISS") : "", 5) << Padded(Duration(row.ours->nanoseconds), 11)
            << Padded(Duration(row.peer->nanoseconds), 11) << Padded(Throughput(*row.ours), 26)
            << Padded(Throughput(*row.peer), 26) << MissReason(row) << "\n";
    }
    if (!table.allocations.empty()) {
        out << "\n"
            << Padded("heap allocations per Feed/Fetch", 35) << Padded("plug-in", 10) << Padded("target", 8)
            << Padded("", 5) << "decoder object\n";
        for (const AllocationCount& row : table.allocations) {
            out << Padded(row.caseName, 35) << Padded(Format("%.3f", row.pluginPerCall), 10) << Padded("0", 8)
                << Padded(row.Met() ? "ok" : "MISS", 5) << Format("%.3f", row.decoderObjectPerCall) << "\n";
        }
    }
    for (const Measurement* failure : table.failures)
        out << "not measured: " << failure->name << ": " << failure->error << "\n";
}

void WriteJson(const ComparisonTable& table, std::ostream& out) {
    out << "{\n  \"comparisons\": [";
    // Written before each element: a bare newline first, then a comma and newline, so no comma
    // trails and an empty list stays valid JSON.
    const char* separator = "\n";
    for (const Comparison& row : table.comparisons) {
        out << separator << "    {\"case\": " << Quoted(row.caseName) << ", \"peer\": " << Quoted(row.vs)
            << ", \"ratio\": " << Number(row.ratio);
        // Met() is also true without a target, so "met" is left out along with "target" to avoid
        // claiming a pass.
        if (row.target)
            out << ", \"target\": " << Number(*row.target) << ", \"met\": " << (row.Met() ? "true" : "false");
        out << ",\n     \"ours\": ";
        WriteMeasurement(*row.ours, out);
        out << ",\n     \"theirs\": ";
        WriteMeasurement(*row.peer, out);
        out << "}";
        separator = ",\n";
    }
    out << "\n  ],\n  \"allocations_per_call\": [";
    separator = "\n";
    for (const AllocationCount& row : table.allocations) {
        out << separator << "    {\"case\": " << Quoted(row.caseName) << ", \"plugin\": " << Number(row.pluginPerCall)
            << ", \"decoder_object\": " << Number(row.decoderObjectPerCall)
            << ", \"target\": 0, \"met\": " << (row.Met() ? "true" : "false") << "}";
        separator = ",\n";
    }
    out << "\n  ],\n  \"not_measured\": [";
    separator = "\n";
    for (const Measurement* failure : table.failures) {
        out << separator << "    {\"name\": " << Quoted(failure->name) << ", \"error\": " << Quoted(failure->error)
            << "}";
        separator = ",\n";
    }
    out << "\n  ]\n}\n";
}

void WriteChartData(const ComparisonTable& table, std::ostream& out) {
    out << "# label ratio target\n";
    for (const Comparison& row : table.comparisons) {
        // The quotes make a label with spaces a single column, as in "Rgb24 1280x720 ours-AVX2 vs
        // memcpy".
        out << Quoted(ChartLabel(row.caseName) + " " + WhoOf(row.ours->name) + " vs " + row.vs) << " " << Number(row.ratio) << " "
            << Number(row.target.value_or(0)) << "\n";
    }
}
