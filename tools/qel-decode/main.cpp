// qel-decode: a host for the qelWMSDK plug-in. It reads a container with
// libavformat and decodes its streams through the plug-in's entry points.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/qel-decode/decode_session.h"
#include "tools/qel-decode/fourcc.h"
#include "tools/qel-decode/options.h"
#include "tools/qel-decode/plugin_library.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

std::string NameOf(const DecoderInfo& info) {
    std::string name;
    for (const char16_t* unit = info.name; *unit != 0; ++unit) name += static_cast<char>(*unit < 0x80 ? *unit : '?');
    return name;
}

void PrintDescriptors(const PluginLibrary& plugin) {
    std::printf("%-3s  %-20s  %-4s  %s\n", "#", "name", "code", "kind");
    int row = 0;
    for (const DecoderInfo* info = plugin.Descriptors(); info->fourcc != 0; ++info, ++row)
        std::printf("%-3d  %-20s  %-4s  %s\n", row, NameOf(*info).c_str(), FourccToText(info->fourcc).c_str(),
                    info->kind == kStreamKindVideo ? "video" : "audio");
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseOptions(argc, argv, QEL_DEFAULT_PLUGIN);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "qel-decode: %s\n", error.what());
        PrintUsage(stderr);
        return 2;
    }
    if (options.help) {
        PrintUsage(stdout);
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
        std::fprintf(stderr, "qel-decode: %s\n", error.what());
        return 1;
    }
    return 0;
}
