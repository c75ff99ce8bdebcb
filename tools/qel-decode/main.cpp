// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// qel-decode: a host for the qelWMSDK plug-in. It reads a container with
// libavformat and decodes its streams through the plug-in's entry points.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/qel-decode/console_text.h"
#include "tools/qel-decode/decode_file.h"
#include "tools/qel-decode/fourcc.h"
#include "tools/qel-decode/options.h"
#include "tools/qel-decode/plugin_library.h"
#include "tools/qel-decode/program_version.h"

extern "C" {
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "platform/com/com_api.h"
#include "tools/qel-decode/utf8_arguments.h"
#endif

namespace {

std::string NameOf(const DecoderInfo& info) {
    std::string name;
    for (const char16_t* unit = info.name; *unit != 0; ++unit) name += static_cast<char>(*unit < 0x80 ? *unit : '?');
    return name;
}

void PrintDescriptors(const PluginLibrary& plugin) {
    PrintText(stdout, "%-3s  %-20s  %-4s  %s\n", "#", "name", "code", "kind");
    int row = 0;
    for (const DecoderInfo* info = plugin.Descriptors(); info->fourcc != 0; ++info, ++row)
        PrintText(stdout, "%-3d  %-20s  %-4s  %s\n", row, NameOf(*info).c_str(), FourccToText(info->fourcc).c_str(),
                  info->kind == kStreamKindVideo ? "video" : "audio");
}

// The program's, the host side's and the scaler's versions.
void PrintVersion() {
    PrintProgramVersion("qel-decode", QEL_VERSION, QEL_LICENCE);
    PrintLibraryVersion("libswscale", swscale_version());
}

int Run(int argc, char** argv) {
    Options options;
    try {
        options = ParseOptions(argc, argv, DefaultPluginPath(QEL_BUILT_PLUGIN));
    } catch (const UsageError& error) {
        PrintText(stderr, "qel-decode: %s\n", error.what());
        PrintUsage(stderr);
        return 2;
    }
    if (options.help) {
        PrintUsage(stdout);
        return 0;
    }
    if (options.version) {
        PrintVersion();
        return 0;
    }
    // libavformat's and libavcodec's messages (the plug-in's decoder objects
    // on Linux included) would drown the summary, once per damaged packet;
    // what could not be decoded is told by this program, one line each.
    av_log_set_level(AV_LOG_QUIET);
    try {
        PluginLibrary plugin(options.pluginPath);
        if (options.list)
            PrintDescriptors(plugin);
        else
            DecodeFile(plugin, options);
    } catch (const std::exception& error) {
        PrintText(stderr, "qel-decode: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    // Digests, frame lines and pictures on standard output, and the messages,
    // are the same bytes as on other systems: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The plug-in's decoders are COM objects, called from this thread.
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        PrintText(stderr, "qel-decode: cannot initialise COM\n");
        return 1;
    }
    Utf8Arguments arguments(argc, argv);
    const int status = Run(arguments.Count(), arguments.Values());
    CoUninitialize();
    return status;
}
#else
int main(int argc, char** argv) { return Run(argc, argv); }
#endif
