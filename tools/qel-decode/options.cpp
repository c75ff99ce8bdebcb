// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/qel-decode/console_text.h"
#include "tools/qel-decode/fourcc.h"

namespace {

class Arguments {
public:
    Arguments(int argc, char** argv) : m_argc(argc), m_argv(argv) {}
    bool Done() const { return m_next >= m_argc; }
    std::string_view Next() { return m_argv[m_next++]; }
    std::string ValueOf(std::string_view option) {
        if (Done()) throw UsageError(std::string(option) + " needs a value");
        return m_argv[m_next++];
    }

private:
    int m_argc;
    char** m_argv;
    int m_next = 1;
};

int StreamIndexFrom(std::string_view option, const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 1'000'000)
        throw UsageError(std::string(option) + " takes a stream number, not '" + text + "'");
    return static_cast<int>(value);
}

double SecondsFrom(std::string_view option, const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value >= 0))
        throw UsageError(std::string(option) + " takes seconds (0 or more), not '" + text + "'");
    return value;
}

}  // namespace

Options ParseOptions(int argc, char** argv, const std::string& defaultPlugin) {
    Options options;
    options.pluginPath = defaultPlugin;
    Arguments arguments(argc, argv);
    while (!arguments.Done()) {
        const std::string_view argument = arguments.Next();
        if (argument == "--help" || argument == "-h") options.help = true;
        else if (argument == "--version") options.version = true;
        else if (argument == "--list") options.list = true;
        else if (argument == "--plugin") options.pluginPath = arguments.ValueOf(argument);
        else if (argument == "-o") options.videoOutput = arguments.ValueOf(argument);
        else if (argument == "-a") options.audioOutput = arguments.ValueOf(argument);
        else if (argument == "--md5") options.md5 = true;
        else if (argument == "--framemd5") options.frameMd5Output = arguments.ValueOf(argument);
        else if (argument == "--snapshot") options.snapshotOutput = arguments.ValueOf(argument);
        else if (argument == "--seek") options.seekSeconds = SecondsFrom(argument, arguments.ValueOf(argument));
        else if (argument == "--video") options.videoStream = StreamIndexFrom(argument, arguments.ValueOf(argument));
        else if (argument == "--audio") options.audioStream = StreamIndexFrom(argument, arguments.ValueOf(argument));
        else if (argument == "--no-video") options.noVideo = true;
        else if (argument == "--no-audio") options.noAudio = true;
        else if (argument == "--fourcc") {
            const std::string code = arguments.ValueOf(argument);
            const auto fourcc = FourccFromText(code);
            if (!fourcc) throw UsageError("--fourcc takes four characters, not '" + code + "'");
            options.fourccOverrides.push_back(*fourcc);
        } else if (!argument.empty() && argument[0] == '-' && argument != "-") {
            throw UsageError("unknown option '" + std::string(argument) + "'");
        } else if (options.input.empty()) {
            options.input = argument;
        } else {
            throw UsageError("one input file only ('" + options.input + "' and '" + std::string(argument) + "')");
        }
    }
    if (options.help || options.version || options.list) return options;
    if (options.input.empty()) throw UsageError("no input file");
    if (options.noVideo && options.videoStream) throw UsageError("--video and --no-video contradict each other");
    if (options.noAudio && options.audioStream) throw UsageError("--audio and --no-audio contradict each other");
    return options;
}

void PrintUsage(std::FILE* out) {
    PrintText(out,
                 "usage: qel-decode [options] FILE\n"
                 "       qel-decode [--plugin PATH] --list\n"
                 "\n"
                 "Decodes the first video and the first audio stream of FILE through the\n"
                 "plug-in and prints a summary. Outputs appear only once complete. A stream\n"
                 "whose decoder cannot be set up is left out; when nothing at all could be\n"
                 "decoded, the exit status is 1 and no output is written.\n"
                 "\n"
                 "  -o FILE.y4m        write the pictures as YUV4MPEG2 (4:2:0)\n"
                 "  -a FILE.wav        write the audio as WAV (16-bit PCM)\n"
                 "  --md5              print one MD5 per stream: the pictures as I420, the\n"
                 "                     samples as s16le\n"
                 "  --framemd5 FILE    write one MD5 line per picture and audio block, times in\n"
                 "                     100-ns units ('-' for standard output)\n"
                 "  --snapshot FILE    write a PNG contact sheet of evenly spaced pictures\n"
                 "  --seek SECONDS     start at the key picture at or before SECONDS\n"
                 "  --video N          decode stream N as the video stream\n"
                 "  --audio N          decode stream N as the audio stream\n"
                 "  --no-video         leave the video out\n"
                 "  --no-audio         leave the audio out\n"
                 "  --fourcc CODE      use the plug-in's decoder for CODE (e.g. WMVA) for the\n"
                 "                     stream of its kind; may be given for video and audio\n"
                 "  --list             print the plug-in's decoder descriptors\n"
                 "  --plugin PATH      the plug-in library (default: the one installed or built with\n"
                 "                     this program)\n"
                 "  --version          print this program's version, its licence and the FFmpeg\n"
                 "                     libraries it runs on\n"
                 "  --help             show this help\n");
}
