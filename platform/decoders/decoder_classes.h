// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Which libavcodec decoder each built-in class id stands for. A class decodes
// the inputs the plug-in's catalogue routes to it and those the platform's
// own object of the class id takes; everything else is refused when the
// input type is set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include "platform/com/com_base.h"

namespace decoders {

enum class MediaKind { Video, Audio };

// One accepted input: a four-character code (video) or a wave format tag
// (audio), and the decoder it is given to.
struct InputRoute {
    std::uint32_t codeOrTag;
    AVCodecID codec;
};

struct DecoderClass {
    CLSID classId;
    const char* name;  // what it decodes, for registries that list it
    MediaKind kind;
    std::span<const InputRoute> routes;  // in the order GetInputType lists them
};

inline constexpr std::size_t kDecoderClassCount = 8;

// The built-in classes, one per class id of the catalogue.
std::span<const DecoderClass> DecoderClasses();

// The decoder for an input of this class, or AV_CODEC_ID_NONE when the class
// does not decode it. codecPrivateSize tells WMA 1 from WMA 2, which share
// their wave format tag.
AVCodecID RouteInput(const DecoderClass& decoderClass, std::uint32_t codeOrTag, std::size_t codecPrivateSize);

}  // namespace decoders
