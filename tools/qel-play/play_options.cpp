// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/play_options.h"

#include <string_view>

#include "tools/qel-decode/console_text.h"

// Turns the command line into PlayOptions in one pass, and prints the usage text for it. The
// player's own options are matched first; any other argument goes, together with the cursor, to
// TakeInputArgument, which works on the same options object. CheckStreamChoice runs only after the
// last argument, so the order of the arguments does not matter to it.
PlayOptions ParsePlayOptions(int argc, char** argv, const std::string& defaultPlugin) {
    PlayOptions options;
    // Set before the loop, so that an argument naming a plug-in replaces the default.
    options.pluginPath = defaultPlugin;
    CommandLine arguments(argc, argv);
    while (!arguments.Done()) {
        const std::string_view argument = arguments.Next();
        if (argument == "--help" || argument == "-h") options.help = true;
        else if (argument == "--version") options.version = true;
        else if (argument == "--stats") options.stats = true;
        else if (argument == "--present-log") options.presentLog = arguments.ValueOf(argument);
        else if (argument == "--script") options.script = arguments.ValueOf(argument);
        else TakeInputArgument(argument, arguments, options);
    }
    // Help and version need no input, so the check of the choice is passed over. The loop does not
    // stop at either option: arguments after --help are still parsed.
    if (options.help || options.version) return options;
    CheckStreamChoice(options);
    return options;
}

void PrintPlayUsage(std::FILE* out) {
    WriteText(out,
              "usage: qel-play [options] FILE\n"
              "\n"
              "Plays the first video and the first audio stream of FILE through the\n"
              "plug-in, in a window and on the audio output.\n"
              "\n"
              "Keys: space pause and resume, left/right seek 5 s, down/up seek 60 s,\n"
              "f or a double click full screen, m mute, 9/0 volume down/up, . one picture\n"
              "on while paused, q or Esc quit. A click on the bar at the bottom seeks there.\n"
              "\n"
              "  --stats            print the status line on standard output each second\n"
              "  --present-log FILE write a line for each picture shown or dropped, and for\n"
              "                     the audio played, seeks and pauses\n"
              "  --script FILE      lines 'SECONDS key NAME' or 'SECONDS click X Y': keys\n"
              "                     (SDL's names) and clicks at those seconds from the start\n");
    // The shared options are printed between the player's own and the closing two, so the order of
    // these calls is the order on screen.
    PrintStreamChoiceUsage(out);
    PrintPluginUsage(out);
    WriteText(out,
              "  --version          print this program's version, its licence and the\n"
              "                     libraries it runs on\n"
              "  --help             show this help\n");
}
