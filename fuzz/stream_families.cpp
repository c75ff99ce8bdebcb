// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "fuzz/stream_families.h"

#include "platform/com/media_types.h"

namespace {

// MPEG-4 part 2 with its start codes.
constexpr std::uint32_t kMpeg4[] = {MakeFourCC("mp4s"), MakeFourCC("m4s2")};
// The H.263-based Microsoft codes: no start codes, one picture per packet.
constexpr std::uint32_t kMsMpeg4[] = {MakeFourCC("mpg4"), MakeFourCC("mp42"), MakeFourCC("mp43"), MakeFourCC("wmv1"),
                                      MakeFourCC("wmv2")};
// VC-1: the simple and main profiles (and their image forms) and the
// advanced profile with its start codes.
constexpr std::uint32_t kVc1[] = {MakeFourCC("wmv3"), MakeFourCC("WMVP"), MakeFourCC("WVP2"), MakeFourCC("WVC1"),
                                  MakeFourCC("WMVA")};
constexpr std::uint32_t kScreen[] = {MakeFourCC("MSS1"), MakeFourCC("MSS2")};
constexpr std::uint32_t kAudio[] = {MakeFourCC("wma1"), MakeFourCC("wma2"), MakeFourCC("wma7"), MakeFourCC("wma8"),
                                    MakeFourCC("wma9"), MakeFourCC("WMAL"), MakeFourCC("WSP1"), MakeFourCC("WSP2")};

// Seeds: MPEG-4 and the Microsoft codes at 64x48 and below (made by the
// ffmpeg CLI) and the shared samples' smallest of each family: MPEG-4 v1 at
// 352x240, VC-1 up to 768x576 (the only WMV3 stream), the screen codecs at
// 501x57.
constexpr StreamFamily kFamilies[] = {
    {"mpeg4", kMpeg4, 1 << 16},   {"msmpeg4", kMsMpeg4, 1 << 17}, {"vc1", kVc1, 1 << 19},
    {"screen", kScreen, 1 << 15}, {"audio", kAudio, 0},  // audio: no pictures
};

}  // namespace

std::span<const StreamFamily> StreamFamilies() { return kFamilies; }

const StreamFamily* FamilyNamed(std::string_view name) {
    for (const StreamFamily& family : kFamilies)
        if (family.name == name) return &family;
    return nullptr;
}

std::optional<FamilyPlace> FamilyOf(std::uint32_t fourcc) {
    for (const StreamFamily& family : kFamilies)
        for (std::size_t i = 0; i < family.codes.size(); ++i)
            if (family.codes[i] == fourcc) return FamilyPlace{&family, static_cast<std::uint8_t>(i)};
    return std::nullopt;
}
