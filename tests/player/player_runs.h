// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Runs of qel-play as a person would run it, with SDL's drivers that need no
// screen or sound card (the `dummy` video driver, the `disk` audio driver
// that writes what is played to a file), and what they left: the
// presentation log (tools/qel-play/presentation_log.h) read back, and the
// samples the device was given.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/decode_runs.h"

namespace player {

struct PresentedPicture {
    bool shown = false;  // else dropped
    std::int64_t timestamp = 0;  // 100-ns units, as all times here
    std::int64_t wall = 0;
    std::int64_t clock = 0;
    std::string md5;
};

struct AudioRange {
    std::int64_t offset = 0;  // in the bytes the device was given
    int bytes = 0;
    std::int64_t timestamp = 0;
};

// A seek, pause, resume, step, volume or mute, and where it came among the
// pictures and audio ranges: the first of each logged after it.
struct LogEvent {
    std::string kind;
    std::string target;  // a seek's, as logged
    std::size_t nextPicture = 0;
    std::size_t nextAudio = 0;
};

struct PresentationLog {
    std::vector<PresentedPicture> pictures;
    std::vector<AudioRange> audio;
    std::vector<LogEvent> events;
    int sampleRate = 0;
    int channels = 0;
    int bufferBytes = 0;
    std::int64_t deviceBytes = -1;  // from audio-end; -1 when missing
};

PresentationLog ReadPresentationLog(const std::filesystem::path& file);

struct PlayerRun {
    e2e::ProcessResult process;
    PresentationLog log;
    std::vector<std::uint8_t> device;  // what the disk driver wrote
};

struct PlayerSetup {
    std::vector<std::string> arguments;  // after the input file
    std::string script;  // --script's lines, when not empty
    std::string videoDriver = "dummy";
    std::string audioDriver = "disk";
    std::vector<std::pair<std::string, std::string>> environment;
    int timeLimitSeconds = 60;
    // The program and what runs it (e.g. wine and qel-play.exe); empty for
    // the Linux build's qel-play.
    std::vector<std::string> command;
};

// Plays `input` with --present-log, the log and the device's file in `folder`.
// The player is killed (a signal in the result) when it overruns the limit.
PlayerRun Play(const std::filesystem::path& input, const std::filesystem::path& folder, const PlayerSetup& setup = {});

// The samples of the run's audio ranges, in order, from the device's bytes;
// nothing when the device's bytes and the log disagree: more bytes than the
// log's total by other than whole buffers of silence before the first, or a
// byte outside the ranges that is not silence. `first` and `last` pick the
// ranges.
std::optional<std::vector<std::uint8_t>> PlayedSamples(const PlayerRun& run, std::size_t first = 0,
                                                       std::size_t last = SIZE_MAX);

std::string PlayerPath();

}  // namespace player
