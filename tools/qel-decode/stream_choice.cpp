// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/stream_choice.h"

#include "tools/qel-decode/console_text.h"
#include "tools/qel-decode/fourcc.h"

// Gathers the input options into a StreamChoice one argument at a time, then checks them as a
// whole. An option that takes a value pulls it from the CommandLine here; giving such an option
// twice keeps the later value, except --fourcc, whose codes add up. Contradictions are left to
// CheckStreamChoice, because options may come in any order, so it has to run after the last
// argument.
void TakeInputArgument(std::string_view argument, CommandLine& arguments, StreamChoice& choice) {
    if (argument == "--plugin") choice.pluginPath = arguments.ValueOf(argument);
    else if (argument == "--video") choice.videoStream = StreamIndexFrom(argument, arguments.ValueOf(argument));
    else if (argument == "--audio") choice.audioStream = StreamIndexFrom(argument, arguments.ValueOf(argument));
    else if (argument == "--no-video") choice.noVideo = true;
    else if (argument == "--no-audio") choice.noAudio = true;
    else if (argument == "--fourcc") {
        const std::string code = arguments.ValueOf(argument);
        const auto fourcc = FourccFromText(code);
        if (!fourcc) throw UsageError("--fourcc takes four characters, not '" + code + "'");
        // Only the form of the code is checked here. Whether the plug-in has such a decoder, and
        // whether two codes name the same kind, is settled when the streams are selected.
        choice.fourccOverrides.push_back(*fourcc);
    } else if (!argument.empty() && argument[0] == '-' && argument != "-") {
        throw UsageError("unknown option '" + std::string(argument) + "'");
    } else if (choice.input.empty()) {
        // A lone "-" ends up here as the input name. An empty argument does too, but leaves the
        // input empty, so a later name is still taken.
        choice.input = argument;
    } else {
        throw UsageError("one input file only ('" + choice.input + "' and '" + std::string(argument) + "')");
    }
}

void CheckStreamChoice(const StreamChoice& choice) {
    if (choice.input.empty()) throw UsageError("no input file");
    // Tests whether a stream was given, not its number, so --video 0 contradicts --no-video as
    // well.
    if (choice.noVideo && choice.videoStream) throw UsageError("--video and --no-video contradict each other");
    if (choice.noAudio && choice.audioStream) throw UsageError("--audio and --no-audio contradict each other");
}

void PrintStreamChoiceUsage(std::FILE* out) {
    WriteText(out,
              "  --video N          decode stream N as the video stream\n"
              "  --audio N          decode stream N as the audio stream\n"
              "  --no-video         leave the video out\n"
              "  --no-audio         leave the audio out\n"
              "  --fourcc CODE      use the plug-in's decoder for CODE (e.g. WMVA) for the\n"
              "                     stream of its kind; may be given for video and audio\n");
}

void PrintPluginUsage(std::FILE* out) {
    WriteText(out,
              "  --plugin PATH      the plug-in library (default: the one installed or built with\n"
              "                     this program)\n");
}
