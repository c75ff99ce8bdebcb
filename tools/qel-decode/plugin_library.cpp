// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/plugin_library.h"

// Scans the array up to the entry whose fourcc is 0, so looking up 0 gives null.
const DecoderInfo* PluginLibrary::Find(std::uint32_t fourcc) const {
    for (const DecoderInfo* info = Descriptors(); info->fourcc != 0; ++info)
        if (info->fourcc == fourcc) return info;
    return nullptr;
}
