// qel-decode: a host for the qelWMSDK plug-in.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/qel-decode/plugin_library.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: qel-decode [--plugin PATH] --list\n"
                 "\n"
                 "  --list         print the plug-in's decoder descriptors\n"
                 "  --plugin PATH  the plug-in library (default: the one built with this program)\n"
                 "  --help         show this help\n");
}

std::string NameOf(const DecoderInfo& info) {
    std::string name;
    for (const char16_t* unit = info.name; *unit != 0; ++unit) name += static_cast<char>(*unit < 0x80 ? *unit : '?');
    return name;
}

std::string CodeOf(std::uint32_t fourcc) {
    std::string code;
    for (int i = 0; i < 4; ++i) code += static_cast<char>((fourcc >> (8 * i)) & 0xFF);
    return code;
}

void PrintDescriptors(const PluginLibrary& plugin) {
    std::printf("%-3s  %-20s  %-4s  %s\n", "#", "name", "code", "kind");
    int row = 0;
    for (const DecoderInfo* info = plugin.Descriptors(); info->fourcc != 0; ++info, ++row)
        std::printf("%-3d  %-20s  %-4s  %s\n", row, NameOf(*info).c_str(), CodeOf(info->fourcc).c_str(),
                    info->kind == kStreamKindVideo ? "video" : "audio");
}

}  // namespace

int main(int argc, char** argv) {
    std::string pluginPath = QEL_DEFAULT_PLUGIN;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage(stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        } else if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc) {
            pluginPath = argv[++i];
        } else {
            std::fprintf(stderr, "qel-decode: unknown argument '%s'\n", argv[i]);
            PrintUsage(stderr);
            return 2;
        }
    }
    if (!list) {
        PrintUsage(stderr);
        return 2;
    }
    try {
        PluginLibrary plugin(pluginPath);
        PrintDescriptors(plugin);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qel-decode: %s\n", error.what());
        return 1;
    }
    return 0;
}
