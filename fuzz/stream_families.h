// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The packet targets, one per family of bitstreams that libavcodec decodes
// with one code base. A target that keeps to one family spends its
// executions on one syntax, with that syntax's dictionary where it has start
// codes (fuzz/dictionaries), instead of handing one codec's packets to
// another's decoder. Every code of the catalogue is in exactly one family.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

struct StreamFamily {
    std::string_view name;  // the target is packet_<name>_fuzzer
    std::span<const std::uint32_t> codes;  // four-character codes of the catalogue
    // Pictures above this are not decoded (size_caps.h): a little above the
    // largest seed, as FFmpeg's fuzzers cap each codec's pixels.
    std::int64_t maxPixels;
};

std::span<const StreamFamily> StreamFamilies();

// The family of that name, or null.
const StreamFamily* FamilyNamed(std::string_view name);

struct FamilyPlace {
    const StreamFamily* family;
    std::uint8_t index;  // of the code in family->codes
};

std::optional<FamilyPlace> FamilyOf(std::uint32_t fourcc);
