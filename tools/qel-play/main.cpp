// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// qel-play: the reference player. It opens a file as qel-decode does, plays
// its pictures and sound through the plug-in's decoders in real time, in a
// window (SDL2).
#include <chrono>
#include <cstdio>
#include <exception>

#include <SDL.h>

#include "tools/qel-decode/console_text.h"
#include "tools/qel-decode/media_file.h"
#include "tools/qel-decode/opened_streams.h"
#include "tools/qel-decode/plugin_library.h"
#include "tools/qel-decode/program_version.h"
#include "tools/qel-play/errors_shown_at_exit.h"
#include "tools/qel-play/play_options.h"
#include "tools/qel-play/player.h"
#include "tools/qel-play/presentation_log.h"
#include "tools/qel-play/thread_com.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

// SDL initialised for the program's lifetime.
class SdlSession {
public:
    explicit SdlSession(Uint32 subsystems) {
        if (SDL_Init(subsystems) != 0) throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

// As qel-decode's, with SDL's version as loaded.
void PrintVersion() {
    PrintProgramVersion("qel-play", QEL_VERSION, QEL_LICENCE);
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    std::printf("SDL %d.%d.%d\n", sdl.major, sdl.minor, sdl.patch);
}

int Play(const PlayOptions& options, std::chrono::steady_clock::time_point started) {
    // The decoders are made on this thread and used on their own.
    const ThreadCom com;
    PluginLibrary plugin(options.pluginPath);
    MediaFile file(options.input);
    OpenedStreams streams = OpenStreams(file, options, plugin);
    for (const std::string& line : streams.leftOut) PrintText(stderr, "qel-play: %s\n", line.c_str());
    const SdlSession sdl(SDL_INIT_VIDEO | (streams.audio ? SDL_INIT_AUDIO : 0));
    PresentationLog log(options.presentLog, started);
    Player player(file, streams, options, log);
    return player.Run();
}

}  // namespace

int main(int argc, char** argv) {
    // The presentation log's times count from here: its first picture's is
    // the time to the first picture.
    const auto started = std::chrono::steady_clock::now();
    const ErrorsShownAtExit errors;
    PlayOptions options;
    try {
        options = ParsePlayOptions(argc, argv, DefaultPluginPath(QEL_BUILT_PLUGIN));
    } catch (const UsageError& error) {
        PrintText(stderr, "qel-play: %s\n", error.what());
        PrintPlayUsage(stderr);
        return 2;
    }
    if (options.help) {
        PrintPlayUsage(stdout);
        return 0;
    }
    if (options.version) {
        PrintVersion();
        return 0;
    }
    // As in qel-decode: what could not be decoded is told by this program.
    av_log_set_level(AV_LOG_QUIET);
    try {
        return Play(options, started);
    } catch (const std::exception& error) {
        PrintText(stderr, "qel-play: %s\n", error.what());
        return 1;
    }
}
