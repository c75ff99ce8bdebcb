// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/windows/loaded_plugin.h"

#include <gtest/gtest.h>

#include <cstring>

// Loads the plug-in on first use and keeps it in a function-local static, so all lookups share one
// module and its descriptor table.
PluginModule& LoadedPlugin() {
    static PluginModule plugin(PluginPath());
    return plugin;
}

const DecoderInfo* Descriptors() {
    PluginModule& plugin = LoadedPlugin();
    // EXPECT is used because ASSERT cannot return from a function with a value; the null return
    // tells the caller to stop.
    EXPECT_TRUE(plugin.loaded()) << plugin.error();
    if (!plugin.loaded()) return nullptr;
    const auto entry = reinterpret_cast<GetDecoderInfoArrayEntry>(plugin.ExportNamed(QEL_GET_DECODER_INFO_ARRAY_NAME));
    EXPECT_NE(entry, nullptr);
    return entry != nullptr ? entry() : nullptr;
}

const DecoderInfo* DescriptorFor(const char (&code)[5]) {
    const DecoderInfo* info = Descriptors();
    if (info == nullptr) return nullptr;
    // An entry with code 0 ends the table. The four bytes are compared in memory order, without
    // the literal's terminator.
    for (; info->fourcc != 0; ++info)
        if (std::memcmp(&info->fourcc, code, 4) == 0) return info;
    return nullptr;
}
