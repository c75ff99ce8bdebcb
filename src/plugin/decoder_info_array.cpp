// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/plugin/decoder_info_array.h"

#include <cstring>

#include "platform/com/media_types.h"
#include "src/decoder/entry_points.h"
#include "src/plugin/codec_catalogue.h"

namespace {

// Turns the codec catalogue into the descriptor array a host reads, rebuilding it in static
// storage on each call. Descriptor i comes from catalogue row i. The rows differ in name, code and
// kind, and share the same entry points.
static_assert(kDecoderInfoCount == kCodecCount + 1, "one descriptor per catalogue row and the end record");

DecoderInfo g_decoderInfo[kDecoderInfoCount];

// "%c%c%c%c " from the code's bytes, then the suffix and its zero unit.
void WriteName(char16_t* name, std::uint32_t fourcc, const char* suffix) {
    // The lowest byte comes first: 0x33766D77 gives "wmv3", and the whole name "wmv3 Video
    // Decoder" takes 19 of the 128 units with its zero.
    for (int i = 0; i < 4; ++i) *name++ = static_cast<char16_t>((fourcc >> (8 * i)) & 0xFF);
    *name++ = u' ';
    while (*suffix != '\0') *name++ = static_cast<char16_t>(*suffix++);
    *name = u'\0';
}

}  // namespace

extern "C" const DecoderInfo* GetDecoderInfoArray(void) {
    // The loop below stops at kCodecCount, so this clearing is what makes the last element the
    // all-zero end record.
    std::memset(g_decoderInfo, 0, sizeof(g_decoderInfo));
    for (int row = 0; row < kCodecCount; ++row) {
        const CodecEntry& codec = kCodecCatalogue[row];
        DecoderInfo& info = g_decoderInfo[row];
        const bool video = codec.majorType == MEDIATYPE_Video;
        WriteName(info.name, codec.fourcc, video ? "Video Decoder" : "Audio Decoder");
        info.fourcc = codec.fourcc;
        info.kind = video ? kStreamKindVideo : kStreamKindAudio;
        info.level = 3;
        info.pfnIdle1 = entry_points::Idle;
        info.pfnIdle2 = entry_points::Idle;
        info.pfnCreate = entry_points::Create;
        info.pfnFeed = entry_points::Feed;
        info.pfnFetch = entry_points::Fetch;
        info.pfnFlush = entry_points::Flush;
        info.pfnDestroy = entry_points::Destroy;
    }
    return g_decoderInfo;
}
