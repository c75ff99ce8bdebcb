// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Runs of qel-decode (through the plug-in) and of the reference decoder
// (straight libavcodec) and of the ffmpeg command-line tool over one file,
// and what each decoded, read back from its output files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not exit by itself
    int signal = 0;  // the signal that ended it, 0 when it exited
    std::string output;  // its standard output
    std::string errors;  // its standard error
};

// Runs argv[0] with the arguments, with `environment` added to ours.
ProcessResult RunProgram(const std::vector<std::string>& argv,
                  const std::vector<std::pair<std::string, std::string>>& environment = {});

// One line of a framemd5 file.
struct FrameLine {
    std::int64_t time = -1;  // 100-ns units
    std::int64_t duration = 0;
    int size = 0;
    std::string md5;
};

struct StreamChoice {
    int video = -1;  // stream index, -1 for none
    int audio = -1;
};

struct Decoded {
    ProcessResult process;
    std::vector<FrameLine> pictures;
    std::vector<FrameLine> audioBlocks;
    std::vector<std::uint8_t> pcm;  // s16le
    // The reference's decode only: how much of the above came from the
    // drain at the end of the stream (qel-decode has no end-of-stream call).
    int drainedPictures = 0;
    std::size_t drainedPcmBytes = 0;
    // Also read when asked for: the pictures as I420, one vector each.
    std::vector<std::vector<std::uint8_t>> i420;
    std::vector<std::vector<std::uint8_t>> bgr24;  // the reference's, packed, top row first
};

struct ToolOptions {
    std::optional<double> seekSeconds;
    bool pictures = false;  // write and read back a Y4M
    std::vector<std::pair<std::string, std::string>> environment;
};

// qel-decode over `file`; outputs go to `folder`. Audio comes from the WAV.
Decoded DecodeThroughPlugin(const std::filesystem::path& file, StreamChoice streams, const std::filesystem::path& folder,
                            const ToolOptions& options = {});

// The reference decode of the same streams, drained at the end.
Decoded DecodeDirectly(const std::filesystem::path& file, StreamChoice streams, const std::filesystem::path& folder,
                       std::optional<double> seekSeconds = std::nullopt, bool bgr24 = false);

// The ffmpeg command-line tool's decode: pictures as I420 (one vector each,
// no frames dropped or repeated), audio as s16le.
std::vector<std::vector<std::uint8_t>> CliPictures(const std::filesystem::path& file, int stream, int width, int height,
                                                   const std::filesystem::path& folder);
// The MD5 of each of those pictures, from the CLI's own framemd5 muxer.
std::vector<std::string> CliPictureMd5s(const std::filesystem::path& file, int stream, const std::filesystem::path& folder);
std::vector<std::uint8_t> CliPcm(const std::filesystem::path& file, int stream, const std::filesystem::path& folder);

// Pictures of a YUV4MPEG2 file, and its width and height.
struct Y4m {
    int width = 0;
    int height = 0;
    std::vector<std::vector<std::uint8_t>> pictures;
};
Y4m ReadY4m(const std::filesystem::path& file);

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file);
// The samples of a WAV file: its data chunk, found by walking the chunks.
std::vector<std::uint8_t> WavSamples(const std::filesystem::path& file);
// The lines of a text, without their line ends.
std::vector<std::string> LinesOf(const std::string& text);
void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// The installed programs under test.
std::string ToolPath();
std::string ReferencePath();

}  // namespace e2e
