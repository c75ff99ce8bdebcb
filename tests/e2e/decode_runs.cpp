// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/e2e/decode_runs.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace e2e {
namespace {

// Seconds as text that reads back as the same double: a seek target taken
// from a player's log means the same picture to qel-decode.
std::string SecondsText(double seconds) {
    // Seventeen significant digits are enough for any IEEE double to read back unchanged: 0.1 is
    // written as 0.10000000000000001. Even with a sign and a three-digit exponent the text stays
    // within 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", seconds);
    return text;
}

// A temporary file for a child's output, read and removed afterwards.
class CapturedStream {
public:
    CapturedStream() {
        // mkstemp writes the chosen name over the six X's, so this must be a writable array, and
        // m_path can only be taken from it after the call.
        char pattern[] = "/tmp/qel-e2e-capture-XXXXXX";
        m_descriptor = mkstemp(pattern);
        if (m_descriptor < 0) throw std::runtime_error("cannot create a capture file");
        m_path = pattern;
    }
    ~CapturedStream() {
        close(m_descriptor);
        unlink(m_path.c_str());
    }
    int Descriptor() const { return m_descriptor; }
    // Opens the file anew by its path and so reads from the first byte. The offset behind
    // m_descriptor is shared with the child that wrote through it and stands where the child
    // stopped. Call it once the child has ended, or the text may be incomplete.
    std::string Text() const {
        std::ifstream in(m_path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    int m_descriptor = -1;
    std::string m_path;
};

// Keeps the lines of one output stream, in file order. When `drained` is given, it is raised by
// one for each kept line that follows the "#drain" marker, so the caller must start it at zero.
std::vector<FrameLine> ParseLines(const std::string& text, int stream, int* drained) {
    std::vector<FrameLine> lines;
    std::istringstream in(text);
    std::string line;
    bool draining = false;
    while (std::getline(in, line)) {
        // Tested before the comment lines are skipped, because the marker itself starts with '#'.
        if (line == "#drain") draining = true;
        if (line.empty() || line[0] == '#') continue;
        int index = -1;
        long long dts = 0, pts = 0, duration = 0;
        int size = 0;
        char md5[33] = {};
        // The fields are stream index, dts, pts, duration, size and hash; dts is read only to get
        // past it. A blank in the format matches any run of spaces, so padded columns parse too.
        // The width in %32s leaves room for the terminator in md5[33].
        if (std::sscanf(line.c_str(), "%d, %lld, %lld, %lld, %d, %32s", &index, &dts, &pts, &duration, &size, md5) != 6)
            throw std::runtime_error("not a framemd5 line: " + line);
        if (index != stream) continue;
        lines.push_back(FrameLine{pts, duration, size, md5});
        if (draining && drained != nullptr) ++*drained;
    }
    return lines;
}

// Output stream numbers as both programs give them: video first.
int VideoOutput() { return 0; }
// Audio moves up to stream 0 when no video was chosen; with both chosen it is stream 1.
int AudioOutput(StreamChoice streams) { return streams.video >= 0 ? 1 : 0; }

// Cuts the bytes into pieces of `size` and drops a shorter remainder: 10 bytes cut by 4 give two
// pieces. A size of 0 gives no pieces; without that test the loop would never advance.
std::vector<std::vector<std::uint8_t>> Split(const std::vector<std::uint8_t>& bytes, std::size_t size) {
    std::vector<std::vector<std::uint8_t>> pieces;
    for (std::size_t at = 0; size > 0 && at + size <= bytes.size(); at += size)
        pieces.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    return pieces;
}

// One full luma plane and two chroma planes of half the width and height, rounded up for odd
// dimensions: 5x3 takes 15 + 2 * 3 * 2 = 27 bytes.
int I420Size(int width, int height) { return width * height + 2 * ((width + 1) / 2) * ((height + 1) / 2); }

}  // namespace

// The child writes into files and not into pipes, so it can print any amount while the parent does
// nothing but wait; a full pipe that nobody reads would block both. A program that cannot be
// started does not throw here: it shows as exit code 127.
ProcessResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& environment) {
    CapturedStream output;
    CapturedStream errors;
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // Set after the fork, so the additions reach this child only and the test process keeps
        // its own environment. The last argument lets them replace variables that exist already.
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        // A child that reads its standard input gets end of file at once instead of waiting on the
        // terminal.
        const int input = open("/dev/null", O_RDONLY);
        dup2(input, STDIN_FILENO);
        dup2(output.Descriptor(), STDOUT_FILENO);
        dup2(errors.Descriptor(), STDERR_FILENO);
        std::vector<char*> arguments;
        for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
        // execvp finds the end of the arguments by this null pointer.
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        // Reached only when execvp failed; 127 is what shells report for a command not found.
        // _exit runs no destructors, so the child does not unlink the capture files the parent is
        // about to read.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ProcessResult result;
    // A child ended by a signal leaves exitCode at -1, so a check for 0 fails for crashes as well.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.output = output.Text();
    result.errors = errors.Text();
    return result;
}

// Throws nothing for a failed run: the exit code is left in `process` for the caller to check, and
// whatever the run did write is still read back.
Decoded DecodeThroughPlugin(const std::filesystem::path& file, StreamChoice streams, const std::filesystem::path& folder,
                            const ToolOptions& options) {
    const std::filesystem::path frameMd5 = folder / "plugin.framemd5";
    const std::filesystem::path wav = folder / "plugin.wav";
    const std::filesystem::path y4m = folder / "plugin.y4m";
    std::vector<std::string> argv = {ToolPath(), file.string(), "--framemd5", frameMd5.string()};
    if (streams.video >= 0) argv.insert(argv.end(), {"--video", std::to_string(streams.video)});
    else argv.push_back("--no-video");
    if (streams.audio >= 0) argv.insert(argv.end(), {"--audio", std::to_string(streams.audio), "-a", wav.string()});
    else argv.push_back("--no-audio");
    if (options.pictures && streams.video >= 0) argv.insert(argv.end(), {"-o", y4m.string()});
    if (options.seekSeconds) argv.insert(argv.end(), {"--seek", SecondsText(*options.seekSeconds)});

    Decoded decoded;
    // Several runs may share a folder. Without the removal, a run that fails early would be
    // credited with the files of the one before it.
    std::filesystem::remove(frameMd5);
    std::filesystem::remove(wav);
    std::filesystem::remove(y4m);
    decoded.process = RunProgram(argv, options.environment);
    if (!std::filesystem::exists(frameMd5)) return decoded;
    const std::vector<std::uint8_t> text = ReadFile(frameMd5);
    const std::string lines(text.begin(), text.end());
    if (streams.video >= 0) decoded.pictures = ParseLines(lines, VideoOutput(), nullptr);
    if (streams.audio >= 0) {
        decoded.audioBlocks = ParseLines(lines, AudioOutput(streams), nullptr);
        decoded.pcm = WavSamples(wav);
    }
    if (options.pictures && streams.video >= 0) decoded.i420 = ReadY4m(y4m).pictures;
    return decoded;
}

// Unlike qel-decode, the reference program takes -1 for a stream that is not wanted. Its files are
// read only after exit code 0, so files left by an earlier run are not mistaken for this one's.
Decoded DecodeDirectly(const std::filesystem::path& file, StreamChoice streams, const std::filesystem::path& folder,
                       std::optional<double> seekSeconds, bool bgr24) {
    const std::filesystem::path frameMd5 = folder / "reference.framemd5";
    const std::filesystem::path pcm = folder / "reference.pcm";
    const std::filesystem::path bgr = folder / "reference.bgr24";
    std::vector<std::string> argv = {ReferencePath(), file.string(), "--video", std::to_string(streams.video), "--audio",
                                     std::to_string(streams.audio), "--framemd5", frameMd5.string(), "--pcm", pcm.string()};
    if (seekSeconds) argv.insert(argv.end(), {"--seek", SecondsText(*seekSeconds)});
    if (bgr24) argv.insert(argv.end(), {"--bgr24", bgr.string()});
    Decoded decoded;
    decoded.process = RunProgram(argv);
    if (decoded.process.exitCode != 0) return decoded;
    const std::vector<std::uint8_t> text = ReadFile(frameMd5);
    const std::string lines(text.begin(), text.end());
    if (streams.video >= 0) decoded.pictures = ParseLines(lines, VideoOutput(), &decoded.drainedPictures);
    if (streams.audio >= 0) {
        int drainedBlocks = 0;
        decoded.audioBlocks = ParseLines(lines, AudioOutput(streams), &drainedBlocks);
        // Drained blocks are the last ones in the file, so their sizes are summed from the tail:
        // with 10 blocks of which 2 were drained, blocks 8 and 9 count. The start cannot wrap
        // below zero, as both numbers come from the same parse.
        for (std::size_t i = decoded.audioBlocks.size() - static_cast<std::size_t>(drainedBlocks); i < decoded.audioBlocks.size(); ++i)
            decoded.drainedPcmBytes += static_cast<std::size_t>(decoded.audioBlocks[i].size);
        decoded.pcm = ReadFile(pcm);
    }
    if (bgr24 && !decoded.pictures.empty()) {
        const std::vector<std::uint8_t> bytes = ReadFile(bgr);
        // The size of one picture is the file's size divided by the number of pictures, so no
        // width or height is needed here. The check for pictures above also keeps this from
        // dividing by zero.
        decoded.bgr24 = Split(bytes, bytes.size() / decoded.pictures.size());
    }
    return decoded;
}

// Raw video has no header, so `width` and `height` must be those of the stream; other values would
// cut the file at the wrong places.
std::vector<std::vector<std::uint8_t>> CliPictures(const std::filesystem::path& file, int stream, int width, int height,
                                                   const std::filesystem::path& folder) {
    const std::filesystem::path raw = folder / "cli.yuv";
    const ProcessResult result = RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", file.string(), "-map",
                                      "0:" + std::to_string(stream), "-fps_mode", "passthrough", "-f", "rawvideo",
                                      "-pix_fmt", "yuv420p", raw.string()});
    if (result.exitCode != 0) throw std::runtime_error("ffmpeg failed: " + result.errors);
    return Split(ReadFile(raw), static_cast<std::size_t>(I420Size(width, height)));
}

std::vector<std::string> CliPictureMd5s(const std::filesystem::path& file, int stream, const std::filesystem::path& folder) {
    const std::filesystem::path frameMd5 = folder / "cli.framemd5";
    const ProcessResult result = RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", file.string(), "-map",
                                             "0:" + std::to_string(stream), "-fps_mode", "passthrough", "-pix_fmt", "yuv420p",
                                             "-f", "framemd5", frameMd5.string()});
    if (result.exitCode != 0) throw std::runtime_error("ffmpeg failed: " + result.errors);
    const std::vector<std::uint8_t> text = ReadFile(frameMd5);
    std::vector<std::string> md5s;
    // Only one stream is mapped, so it is output stream 0 whatever its index in the input.
    for (const FrameLine& line : ParseLines(std::string(text.begin(), text.end()), 0, nullptr)) md5s.push_back(line.md5);
    return md5s;
}

std::vector<std::uint8_t> CliPcm(const std::filesystem::path& file, int stream, const std::filesystem::path& folder) {
    const std::filesystem::path raw = folder / "cli.pcm";
    const ProcessResult result = RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", file.string(), "-map",
                                      "0:" + std::to_string(stream), "-f", "s16le", raw.string()});
    if (result.exitCode != 0) throw std::runtime_error("ffmpeg failed: " + result.errors);
    return ReadFile(raw);
}

// Without a complete header the result has no pictures. A last picture that is cut short is left
// out.
Y4m ReadY4m(const std::filesystem::path& file) {
    Y4m y4m;
    const std::vector<std::uint8_t> bytes = ReadFile(file);
    const auto end = std::find(bytes.begin(), bytes.end(), '\n');
    if (end == bytes.end()) return y4m;
    const std::string header(bytes.begin(), end);
    if (std::sscanf(header.c_str(), "YUV4MPEG2 W%d H%d", &y4m.width, &y4m.height) != 2) return y4m;
    const std::size_t size = static_cast<std::size_t>(I420Size(y4m.width, y4m.height));
    static constexpr char kFrame[] = "FRAME\n";
    // Each picture is the 6 bytes of "FRAME\n" and then its planes: at 4x2 a picture has 12 bytes
    // and the loop steps by 18.
    for (std::size_t at = static_cast<std::size_t>(end - bytes.begin()) + 1; at + 6 + size <= bytes.size(); at += 6 + size) {
        if (!std::equal(kFrame, kFrame + 6, bytes.begin() + static_cast<std::ptrdiff_t>(at))) break;
        const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(at + 6);
        y4m.pictures.emplace_back(start, start + static_cast<std::ptrdiff_t>(size));
    }
    return y4m;
}

std::vector<std::uint8_t> WavSamples(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadFile(file);
    // The RIFF header takes 12 bytes: the tag, a size and the form type. The first chunk follows
    // it.
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") return {};
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        // Chunk sizes are little-endian. The top byte is widened before the shift, since as an int
        // it could be shifted into the sign bit.
        const std::size_t size = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | std::size_t{bytes[at + 7]} << 24;
        const auto body = bytes.begin() + static_cast<std::ptrdiff_t>(at + 8);
        // The loop condition guarantees at + 8 <= bytes.size(), so this subtraction cannot wrap. A
        // chunk that claims more than the file holds gives no samples.
        if (size > bytes.size() - at - 8) return {};
        if (std::memcmp(&bytes[at], "data", 4) == 0)
            return std::vector<std::uint8_t>(body, body + static_cast<std::ptrdiff_t>(size));
        // Chunks start at even offsets: one of 5 bytes is followed by a pad byte, so the step is 8
        // + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

// A file that cannot be opened reads as empty, without an exception; WavSamples then returns no
// samples for a missing WAV.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A final newline adds no empty line: "a\nb" and "a\nb\n" both give two lines.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ToolPath() { return QEL_DECODE_PATH; }
std::string ReferencePath() { return QEL_REFERENCE_DECODE_PATH; }

}  // namespace e2e
