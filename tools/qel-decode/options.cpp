// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/options.h"

#include <cstdio>
#include <string_view>

#include "tools/qel-decode/console_text.h"

// Turns the command line into an Options record and prints the help text that describes it.
// Parsing walks the arguments once: the output and mode options are matched here, and whatever
// matches none of them goes to TakeInputArgument together with the argument reader, so that it can
// take further arguments itself. Values are plain assignments, so an option given twice keeps its
// last value. The stream choice is checked only after the whole line has been read.
Options ParseOptions(int argc, char** argv, const std::string& defaultPlugin) {
    Options options;
    // Set before the loop so that an argument can still replace it.
    options.pluginPath = defaultPlugin;
    CommandLine arguments(argc, argv);
    while (!arguments.Done()) {
        const std::string_view argument = arguments.Next();
        // Names are compared whole, so "--md5" matches but "--md5=x" falls through to
        // TakeInputArgument. For "--seek 90" the value is fetched by ValueOf and converted by
        // SecondsFrom.
        if (argument == "--help" || argument == "-h") options.help = true;
        else if (argument == "--version") options.version = true;
        else if (argument == "--list") options.list = true;
        else if (argument == "-o") options.videoOutput = arguments.ValueOf(argument);
        else if (argument == "-a") options.audioOutput = arguments.ValueOf(argument);
        else if (argument == "--md5") options.md5 = true;
        else if (argument == "--framemd5") options.frameMd5Output = arguments.ValueOf(argument);
        else if (argument == "--snapshot") options.snapshotOutput = arguments.ValueOf(argument);
        else if (argument == "--seek") options.seekSeconds = SecondsFrom(argument, arguments.ValueOf(argument));
        else TakeInputArgument(argument, arguments, options);
    }
    // These modes skip the check of the stream choice, so "--list" is accepted on its own. An
    // error thrown while reading the arguments still comes first, even when "--help" is among
    // them.
    if (options.help || options.version || options.list) return options;
    CheckStreamChoice(options);
    return options;
}

// Writes the help in pieces, because the stream choice and plug-in options print their own lines;
// the order of the calls is the order on the screen. Descriptions start after 21 characters, which
// a new option line has to match to stay aligned.
void PrintUsage(std::FILE* out) {
    WriteText(out,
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
              "  --seek SECONDS     start at the key picture at or before SECONDS\n");
    PrintStreamChoiceUsage(out);
    WriteText(out, "  --list             print the plug-in's decoder descriptors\n");
    PrintPluginUsage(out);
    WriteText(out,
              "  --version          print this program's version, its licence and the FFmpeg\n"
              "                     libraries it runs on\n"
              "  --help             show this help\n");
}
