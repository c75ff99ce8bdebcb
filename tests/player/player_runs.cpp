// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/player/player_runs.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace player {
namespace {

// The key=value words of a log line after its first `skip` words.
std::map<std::string, std::string> Fields(const std::string& line, int skip) {
    std::istringstream words(line);
    std::string word;
    std::map<std::string, std::string> fields;
    for (int index = 0; words >> word; ++index) {
        if (index < skip) continue;
        const auto equals = word.find('=');
        // Splits at the first `=`, so a value may hold more of them. Words without one are passed
        // over, and a repeated key keeps its last value.
        if (equals != std::string::npos) fields[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return fields;
}

std::int64_t Number(const std::map<std::string, std::string>& fields, const std::string& name) {
    const auto found = fields.find(name);
    // A missing field reads as -1, but a value that does not start with a number makes stoll
    // throw.
    return found == fields.end() ? -1 : std::stoll(found->second);
}

}  // namespace

PresentationLog ReadPresentationLog(const std::filesystem::path& file) {
    PresentationLog log;
    // Without a file the log stays empty with deviceBytes at -1, which PlayedSamples takes as a
    // mismatch.
    if (!std::filesystem::exists(file)) return log;
    const std::vector<std::uint8_t> bytes = e2e::ReadFile(file);
    for (const std::string& line : e2e::LinesOf(std::string(bytes.begin(), bytes.end()))) {
        const std::string kind = line.substr(0, line.find(' '));
        if (kind == "picture") {
            const auto fields = Fields(line, 2);
            // "picture " is 8 characters long, so the state word starts at offset 8; Fields skips
            // both words.
            log.pictures.push_back(PresentedPicture{line.compare(8, 5, "shown") == 0, Number(fields, "ts"), Number(fields, "wall"),
                                                    Number(fields, "clock"), fields.count("md5") ? fields.at("md5") : ""});
        } else if (kind == "audio") {
            const auto fields = Fields(line, 1);
            log.audio.push_back(AudioRange{Number(fields, "offset"), static_cast<int>(Number(fields, "bytes")), Number(fields, "ts")});
        } else if (kind == "audio-format") {
            const auto fields = Fields(line, 1);
            log.sampleRate = static_cast<int>(Number(fields, "rate"));
            log.channels = static_cast<int>(Number(fields, "channels"));
            log.bufferBytes = static_cast<int>(Number(fields, "buffer-bytes"));
        } else if (kind == "audio-end") {
            log.deviceBytes = Number(Fields(line, 1), "bytes");
        } else if (kind == "seek" || kind == "pause" || kind == "resume" || kind == "step" || kind == "volume" || kind == "mute") {
            const auto fields = Fields(line, 1);
            // The list sizes at this moment are the indexes the next entries will get: after 3
            // pictures, nextPicture is 3.
            log.events.push_back(LogEvent{kind, fields.count("target") ? fields.at("target") : "", log.pictures.size(), log.audio.size()});
        }
    }
    return log;
}

PlayerRun Play(const std::filesystem::path& input, const std::filesystem::path& folder, const PlayerSetup& setup) {
    const std::filesystem::path logFile = folder / "present.log", deviceFile = folder / "device.raw", scriptFile = folder / "script.txt";
    // KILL cannot be caught or ignored, so even a hung player ends at the limit. The words of the
    // program to run must follow these.
    std::vector<std::string> argv = {"timeout", "-s", "KILL", std::to_string(setup.timeLimitSeconds)};
    if (setup.command.empty()) argv.push_back(PlayerPath());
    argv.insert(argv.end(), setup.command.begin(), setup.command.end());
    argv.insert(argv.end(), {input.string(), "--present-log", logFile.string()});
    if (!setup.script.empty()) {
        e2e::WriteFile(scriptFile, std::vector<std::uint8_t>(setup.script.begin(), setup.script.end()));
        argv.insert(argv.end(), {"--script", scriptFile.string()});
    }
    argv.insert(argv.end(), setup.arguments.begin(), setup.arguments.end());
    std::vector<std::pair<std::string, std::string>> environment = {
        {"SDL_VIDEODRIVER", setup.videoDriver}, {"SDL_AUDIODRIVER", setup.audioDriver}, {"SDL_DISKAUDIOFILE", deviceFile.string()}};
    environment.insert(environment.end(), setup.environment.begin(), setup.environment.end());
    PlayerRun run;
    run.process = e2e::RunProgram(argv, environment);
    // timeout(1) reports the signal it sent as exit status 128 + signal.
    if (run.process.exitCode > 128) {
        // An overrun comes back as 137, which becomes signal 9 with exit code -1, so tests can
        // tell a kill from the player's own exit status.
        run.process.signal = run.process.exitCode - 128;
        run.process.exitCode = -1;
    }
    run.log = ReadPresentationLog(logFile);
    // When no device file was written, `device` stays empty.
    if (std::filesystem::exists(deviceFile)) run.device = e2e::ReadFile(deviceFile);
    return run;
}

std::optional<std::vector<std::uint8_t>> PlayedSamples(const PlayerRun& run, std::size_t first, std::size_t last) {
    const PresentationLog& log = run.log;
    // Whatever the device got beyond the logged total is taken to lie in front. With 12,288 bytes
    // in the file, 8,192 logged and buffers of 4,096, lead is 4,096, and the range at offset 0
    // starts at byte 4,096.
    const std::int64_t lead = static_cast<std::int64_t>(run.device.size()) - log.deviceBytes;
    // The buffer size is tested before the remainder is taken, which would otherwise divide by
    // zero.
    if (log.deviceBytes < 0 || log.bufferBytes <= 0 || lead < 0 || lead % log.bufferBytes != 0) return std::nullopt;
    std::vector<bool> covered(run.device.size(), false);
    std::vector<std::uint8_t> samples;
    for (std::size_t index = 0; index < log.audio.size(); ++index) {
        const AudioRange& range = log.audio[index];
        const std::int64_t start = lead + range.offset;
        // Must come before the fill and the copy, which would run outside the vectors on a range
        // that does not fit.
        if (range.bytes < 0 || start < 0 || start + range.bytes > static_cast<std::int64_t>(run.device.size())) return std::nullopt;
        // Ranges outside `first` to `last` are marked as well; otherwise their sound would fail
        // the silence check below.
        std::fill_n(covered.begin() + start, range.bytes, true);
        // `last` is included here, unlike in Sync, where the range stops before it.
        if (index >= first && index <= last) samples.insert(samples.end(), run.device.begin() + start, run.device.begin() + start + range.bytes);
    }
    // Runs after all ranges are marked, since only then is it known which bytes belong to none and
    // must be zero.
    for (std::size_t at = 0; at < run.device.size(); ++at)
        if (!covered[at] && run.device[at] != 0) return std::nullopt;
    return samples;
}

std::string PlayerPath() { return QEL_PLAY_PATH; }

}  // namespace player
