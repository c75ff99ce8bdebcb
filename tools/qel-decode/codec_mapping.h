// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Which of the plug-in's decoders serves a stream: libavformat's codec id
// (and, where one id covers two codes, the container's tag) mapped to the
// catalogue's four-character code.
#pragma once

#include <cstdint>
#include <optional>

extern "C" {
#include <libavcodec/codec_par.h>
}

// The catalogue code for the stream's codec, or nothing when the plug-in has
// no decoder for it. MPEG-4 part 2 is "mp4s" under the MP4S tag and "m4s2"
// otherwise; VC-1 is "WMVA" under the WMVA tag and "WVC1" otherwise.
std::optional<std::uint32_t> CatalogueCodeFor(const AVCodecParameters& codec);
