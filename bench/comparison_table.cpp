/*
 * Turns a flat list of measurements into rows of time ratios and writes them as text, JSON or
 * chart data. A name is split at its last slash into case and contender, and within one case each
 * of our contenders is paired with each peer. Compare fixes the order, sets failed runs aside,
 * then adds the pairs and allocation rows, and the scaling rows last. The rows point into the
 * caller's measurements. An absent counter is passed on as -1, so presence is tested by sign.
 */
#include "bench/comparison_table.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <thread>

namespace {

// "windows": the Windows build, against the Linux one.
constexpr std::string_view kOurs[] = {"ours", "plugin", "windows"};
// Plug-in decoding at 0.97 of the direct loop's throughput, as a time ratio.
constexpr double kDecodeTarget = 1.0 / 0.97;
// Audio through the plug-in at most 1.03 times a loop that makes the same PCM.
constexpr double kAudioTarget = 1.03;
// N decoders at 0.9 N times one decoder's rate, up to one per processor.
constexpr double kScalingTarget = 1.0 / 0.9;
// A whole qel-decode run at most 1.05 times a program that decodes directly.
constexpr double kProcessTarget = 1.05;
constexpr std::string_view kScaling = "Scaling/";

struct SplitName {
    std::string caseName;
    std::string who;
};

// "Rgb24ToPlanar/1280x720/ours" gives the case "Rgb24ToPlanar/1280x720" and the contender "ours".
// A name without a slash is all case, with an empty contender that is not one of ours.
SplitName Split(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return {name, ""};
    return {name.substr(0, slash), name.substr(slash + 1)};
}

// Contenders on this list are not paired with each other, because Compare also uses this test to
// skip them as peers.
bool IsOurs(std::string_view who) {
    for (std::string_view ours : kOurs)
        if (who == ours) return true;
    return false;
}

// substr stops at the end of a short text, which then compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The case prefix picks the rule and the peer must match it exactly; a pair without a rule gets no
// target and so cannot miss. Audio is told from video by its samples counter, not by its name, and
// is held against a different peer.
std::optional<double> TargetFor(const Measurement& ours, std::string_view peer) {
    const std::string caseName = Split(ours.name).caseName;
    if (StartsWith(caseName, "Decode/")) {
        const bool audio = ours.counters.count("samples") != 0;
        if (audio) return peer == "direct+output" ? std::optional(kAudioTarget) : std::nullopt;
        return peer == "direct" ? std::optional(kDecodeTarget) : std::nullopt;
    }
    if (StartsWith(caseName, "Process/")) return peer == "direct" ? std::optional(kProcessTarget) : std::nullopt;
    // Only the two large even sizes carry a target: Rgb24ToPlanar/1280x720 must not be slower than
    // libyuv-simd, while 320x240 and 1279x719 are listed without one.
    const bool conversion = StartsWith(caseName, "Rgb24ToPlanar/") || StartsWith(caseName, "Yuy2ToPlanar/");
    const bool large = caseName.ends_with("/1280x720") || caseName.ends_with("/1920x1080");
    if (conversion && large && peer == "libyuv-simd") return 1.0;
    if (StartsWith(caseName, "Yuy2ToPlanar/") && large && peer == "memcpy") return 1.2;
    return std::nullopt;
}

// -1 stands for absent, which works only for counters that cannot be negative themselves.
double Counter(const Measurement& measurement, const std::string& name) {
    const auto found = measurement.counters.find(name);
    return found == measurement.counters.end() ? -1 : found->second;
}

// The format must hold exactly one conversion, for a double; text beyond 63 characters is cut.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Takes the largest unit that leaves a value of at least 1: 1500000 ns reads "1.50 ms".
std::string Duration(double nanoseconds) {
    if (nanoseconds >= 1e9) return Format("%.2f s", nanoseconds / 1e9);
    if (nanoseconds >= 1e6) return Format("%.2f ms", nanoseconds / 1e6);
    if (nanoseconds >= 1e3) return Format("%.1f us", nanoseconds / 1e3);
    return Format("%.0f ns", nanoseconds);
}

// Per second of the measured time, from a per-iteration counter; negative
// when the benchmark has no such counter.
double Rate(const Measurement& measurement, const std::string& counter) {
    // 921600 pixels per iteration at 1000000 ns each give 921.6 million per second. A time of zero
    // also yields -1, which avoids the division.
    const double perIteration = Counter(measurement, counter);
    return perIteration < 0 || measurement.nanoseconds <= 0 ? -1 : perIteration * 1e9 / measurement.nanoseconds;
}

// The rate that says most about the case: pictures or samples for decoding,
// pixels and source bytes for conversions.
std::string Throughput(const Measurement& measurement) {
    // Frames are tried first, since such a measurement is expected to have pixels too and would
    // otherwise be shown without its frame rate.
    if (const double frames = Rate(measurement, "frames"); frames >= 0)
        return Format("%.0f fps", frames) + Format(" %.0f Mpx/s", Rate(measurement, "pixels") / 1e6);
    if (const double samples = Rate(measurement, "samples"); samples >= 0)
        return Format("%.1f Msamples/s", samples / 1e6);
    std::string text;
    if (const double pixels = Rate(measurement, "pixels"); pixels >= 0) text += Format("%.0f Mpx/s", pixels / 1e6);
    if (const double bytes = Rate(measurement, "bytes"); bytes >= 0) text += Format(" %.2f GB/s", bytes / 1e9);
    return text;
}

// Pads but never cuts: a longer text stays whole and pushes the later columns to the right.
std::string Padded(std::string text, std::size_t width) {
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

// Six significant digits: 1/0.97 is written as 1.03093 and 1234567 as 1.23457e+06, both valid in
// JSON.
std::string Number(double value) { return Format("%.6g", value); }

// "Rgb24ToPlanar/1280x720" as "Rgb24 1280x720", "Decode/wmv2-1280x720" as
// "wmv2-1280x720": the chart's labels are read at an angle.
std::string ChartLabel(std::string caseName) {
    // The words are dropped before the slashes are replaced, since "Decode/" contains one and
    // would no longer be found.
    for (const std::string_view drop : {std::string_view("Decode/"), std::string_view("ToPlanar")}) {
        const std::size_t found = caseName.find(drop);
        if (found != std::string::npos) caseName.erase(found, drop.size());
    }
    for (char& c : caseName)
        if (c == '/') c = ' ';
    return caseName;
}

// Counters become keys beside name and nanoseconds in one object, so a counter must not carry
// either of those names.
void WriteMeasurement(const Measurement& measurement, std::ostream& out) {
    out << "{\"name\": " << Quoted(measurement.name) << ", \"nanoseconds\": " << Number(measurement.nanoseconds);
    for (const auto& [counter, value] : measurement.counters) out << ", " << Quoted(counter) << ": " << Number(value);
    out << "}";
}

// Why a target was missed, where the measurement tells.
std::string MissReason(const Comparison& row) {
    // A row without a target counts as met, so only real misses go on. The load is reported ahead
    // of the x87 time when both are there.
    if (row.Met()) return "";
    if (const double load = Counter(*row.ours, "load_before"); load >= 0)
        return Format("other work: load average %.1f", load) +
               Format(" on %.0f processors", static_cast<double>(std::thread::hardware_concurrency()));
    // The counter is in seconds, hence the 1e9. The gap is positive, because the targets set in
    // this code are at least 1 and a miss lies above its target.
    if (const double x87 = Counter(*row.ours, "x87_switch_time"); x87 >= 0)
        return "x87 switch " + Duration(x87 * 1e9) + " of the " +
               Duration(row.ours->nanoseconds - row.peer->nanoseconds) + " gap";
    return "";
}

// Each Scaling/<stream>-x<N>/<who> against Scaling/<stream>-x<N>/one-<who>.
void AddScaling(const std::vector<const Measurement*>& ordered, ComparisonTable& table) {
    // This may be 0 where the number is unknown; then no positive N fits and the scaling rows
    // carry no target.
    const unsigned processors = std::thread::hardware_concurrency();
    for (const Measurement* many : ordered) {
        const SplitName self = Split(many->name);
        const std::size_t count = self.caseName.rfind("-x");
        // The "one-" runs serve as the base of other rows and get none of their own here.
        if (!StartsWith(self.caseName, kScaling) || count == std::string::npos || StartsWith(self.who, "one-") ||
            !many->error.empty())
            continue;
        // The last "-x" counts, so a stream name may contain another. "-x4" gives 4; stoul throws
        // when no number follows.
        const unsigned decoders = static_cast<unsigned>(std::stoul(self.caseName.substr(count + 2)));
        const std::string single = self.caseName + "/one-" + self.who;
        const auto one = std::find_if(ordered.begin(), ordered.end(), [&](const Measurement* measurement) {
            return measurement->name == single && measurement->error.empty();
        });
        if (one == ordered.end()) continue;
        // With 10 ms for one decoder and 11 ms for four, the ratio is 1.1, within the target of
        // 1.111. More decoders than processors still get a row, without a target.
        table.comparisons.push_back({self.caseName, many, *one, "1 decoder " + self.who,
                                     many->nanoseconds / (*one)->nanoseconds,
                                     decoders <= processors ? std::optional(kScalingTarget) : std::nullopt});
    }
}

}  // namespace

ComparisonTable Compare(const std::vector<Measurement>& measurements, const std::vector<std::string>& order) {
    // In the order given; the contenders of a benchmark measured side by
    // side, which the order does not name, where that benchmark stands.
    std::vector<const Measurement*> ordered;
    // Elements are told apart by address, so a measurement reached through two names of the order
    // is listed once.
    const auto take = [&](const Measurement& measurement) {
        if (std::find(ordered.begin(), ordered.end(), &measurement) == ordered.end()) ordered.push_back(&measurement);
    };
    for (const std::string& name : order) {
        const auto named = std::find_if(measurements.begin(), measurements.end(),
                                        [&](const Measurement& measurement) { return measurement.name == name; });
        if (named != measurements.end()) {
            take(*named);
            continue;
        }
        // No measurement has this exact name, so all those of the same case are taken here. What
        // neither step reaches stays out of the table.
        for (const Measurement& measurement : measurements)
            if (Split(measurement.name).caseName == Split(name).caseName) take(measurement);
    }
    ComparisonTable table;
    // Failed runs are listed once here and then skipped on both sides of the pairs below.
    for (const Measurement* measurement : ordered) {
        if (!measurement->error.empty()) table.failures.push_back(measurement);
    }
    for (const Measurement* ours : ordered) {
        const SplitName self = Split(ours->name);
        if (!IsOurs(self.who) || !ours->error.empty()) continue;
        // An index, since push_back may move the storage and invalidate an iterator. It marks
        // where this measurement's rows begin, so the partition below leaves earlier rows in
        // place.
        const std::size_t first = table.comparisons.size();
        for (const Measurement* peer : ordered) {
            const SplitName other = Split(peer->name);
            if (other.caseName != self.caseName || IsOurs(other.who) || !peer->error.empty()) continue;
            table.comparisons.push_back({self.caseName, ours, peer, other.who, ours->nanoseconds / peer->nanoseconds,
                                         TargetFor(*ours, other.who)});
        }
        // The peers with a target first.
        std::stable_partition(table.comparisons.begin() + static_cast<std::ptrdiff_t>(first), table.comparisons.end(),
                              [](const Comparison& row) { return row.target.has_value(); });
        // A measured 0 gets a row, as it is the result hoped for; -1 means that nothing was
        // counted.
        const double plugin = Counter(*ours, "allocations_per_call");
        if (plugin >= 0)
            table.allocations.push_back({self.caseName, plugin, Counter(*ours, "decoder_object_allocations_per_call")});
    }
    AddScaling(ordered, table);
    return table;
}

void PrintTable(const ComparisonTable& table, std::ostream& out) {
    // The widths here must match those of the rows below, column by column.
    out << Padded("case", 30) << Padded("vs", 15) << Padded("ratio", 7) << Padded("target", 9) << Padded("", 5)
        << Padded("ours", 11) << Padded("peer", 11) << Padded("ours", 26) << "peer\n";
    for (const Comparison& row : table.comparisons) {
        // Without a target both the target and the verdict stay blank, since Met() alone would
        // print "ok" for such a row.
        out << Padded(row.caseName, 30) << Padded(row.vs, 15) << Padded(Format("%.3f", row.ratio), 7)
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
    // The separator is written before each element and gains its comma after the first, so no
    // comma trails and an empty list stays valid. It is set back for each array.
    const char* separator = "\n";
    for (const Comparison& row : table.comparisons) {
        out << separator << "    {\"case\": " << Quoted(row.caseName) << ", \"peer\": " << Quoted(row.vs)
            << ", \"ratio\": " << Number(row.ratio);
        // Both keys are left out when there is no target, so readers of the file must treat them
        // as optional.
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
        // The label contains blanks; the quotes make gnuplot read it as one column.
        out << Quoted(ChartLabel(row.caseName) + " vs " + row.vs) << " " << Number(row.ratio) << " "
            << Number(row.target.value_or(0)) << "\n";
    }
}
