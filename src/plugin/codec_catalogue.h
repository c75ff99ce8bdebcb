// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The fixed codec catalogue: for each four-character code the media major
// type, the input subtype and the class id of the decoder object.
#pragma once

#include <cstdint>

#include "platform/com/com_base.h"

struct CodecEntry {
    std::uint32_t fourcc;
    GUID majorType;
    GUID subtype;
    GUID classId;
};
static_assert(sizeof(CodecEntry) == 52, "CodecEntry is 52 bytes");

inline constexpr int kCodecCount = 22;

extern const CodecEntry kCodecCatalogue[kCodecCount];

// First row whose code equals fourcc exactly (case matters), or null.
const CodecEntry* FindCodec(std::uint32_t fourcc);
