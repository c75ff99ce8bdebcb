// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Replays inputs of the packet fuzz targets (fuzz/packet_run.h) through
// qelWMSDK.dll, loaded as a host loads it, and the decoder objects COM
// serves (qelDecoders.dll under Wine):
//   qel_fuzz_replay.exe FAMILY FILE_OR_FOLDER...
// Every input of a folder, in name order. Exit 0 when every input ran and
// every output kept its promises; a broken promise aborts, naming it
// (fuzz/fuzz_check.h), and the input running is named before it starts.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/packet_run.h"
#include "fuzz/stream_families.h"
#include "platform/com/com_api.h"
#include "tests/windows/plugin_module.h"

namespace {

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& path) {
    if (!std::filesystem::is_directory(path)) return {path};
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::vector<std::uint8_t> BytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FAMILY FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    const StreamFamily* family = FamilyNamed(argv[1]);
    if (family == nullptr) {
        std::fprintf(stderr, "no stream family %s\n", argv[1]);
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        std::fprintf(stderr, "CoInitializeEx failed\n");
        return 1;
    }
    PluginModule plugin(PluginPath());
    const auto entry =
        plugin.loaded() ? reinterpret_cast<GetDecoderInfoArrayEntry>(plugin.ExportNamed(QEL_GET_DECODER_INFO_ARRAY_NAME))
                        : nullptr;
    if (entry == nullptr) {
        std::fprintf(stderr, "no GetDecoderInfoArray: %s\n", plugin.error().c_str());
        return 1;
    }
    const DecoderInfo& entries = entry()[0];
    int inputs = 0;
    for (int i = 2; i < argc; ++i) {
        for (const std::filesystem::path& input : InputsOf(argv[i])) {
            std::fprintf(stderr, "%s\r", input.filename().string().c_str());
            DecodeStreamRecord(BytesOf(input), *family, entries);
            ++inputs;
        }
    }
    std::printf("%.*s: %d inputs decoded, every promise kept\n", static_cast<int>(family->name.size()),
                family->name.data(), inputs);
    CoUninitialize();
    return 0;
}
