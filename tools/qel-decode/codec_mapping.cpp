// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/codec_mapping.h"

#include <cctype>

#include "tools/qel-decode/fourcc.h"

namespace {

// Container tags come in either case (AVI writers differ).
bool TagIs(std::uint32_t tag, const char (&upper)[5]) {
    // The lowest byte of the tag is compared first, so "WMVA" needs 'W' in bits 0 to 7 and 'A' in
    // bits 24 to 31. Only the tag's side is raised to upper case, so `upper` has to be given in
    // capitals or it cannot match.
    for (int i = 0; i < 4; ++i) {
        const int c = static_cast<int>((tag >> (8 * i)) & 0xFF);
        if (std::toupper(c) != upper[i]) return false;
    }
    return true;
}

}  // namespace

// The codec id alone decides in all cases but two. MPEG-4 part 2 and VC-1 also look at the tag,
// and any tag other than the one tested, 0 included, takes the second code. The letters' case is
// part of the returned number: 'wmv3' and 'WMV3' would be different values.
std::optional<std::uint32_t> CatalogueCodeFor(const AVCodecParameters& codec) {
    switch (codec.codec_id) {
        case AV_CODEC_ID_MSMPEG4V1: return MakeFourcc('m', 'p', 'g', '4');
        case AV_CODEC_ID_MSMPEG4V2: return MakeFourcc('m', 'p', '4', '2');
        case AV_CODEC_ID_MSMPEG4V3: return MakeFourcc('m', 'p', '4', '3');
        case AV_CODEC_ID_MPEG4:
            return TagIs(codec.codec_tag, "MP4S") ? MakeFourcc('m', 'p', '4', 's') : MakeFourcc('m', '4', 's', '2');
        case AV_CODEC_ID_WMV1: return MakeFourcc('w', 'm', 'v', '1');
        case AV_CODEC_ID_WMV2: return MakeFourcc('w', 'm', 'v', '2');
        case AV_CODEC_ID_WMV3: return MakeFourcc('w', 'm', 'v', '3');
        case AV_CODEC_ID_WMV3IMAGE: return MakeFourcc('W', 'M', 'V', 'P');
        case AV_CODEC_ID_VC1IMAGE: return MakeFourcc('W', 'V', 'P', '2');
        case AV_CODEC_ID_VC1:
            return TagIs(codec.codec_tag, "WMVA") ? MakeFourcc('W', 'M', 'V', 'A') : MakeFourcc('W', 'V', 'C', '1');
        case AV_CODEC_ID_MSS1: return MakeFourcc('M', 'S', 'S', '1');
        case AV_CODEC_ID_MSS2: return MakeFourcc('M', 'S', 'S', '2');
        case AV_CODEC_ID_WMAV1: return MakeFourcc('w', 'm', 'a', '1');
        case AV_CODEC_ID_WMAV2: return MakeFourcc('w', 'm', 'a', '2');
        case AV_CODEC_ID_WMAPRO: return MakeFourcc('w', 'm', 'a', '9');
        case AV_CODEC_ID_WMALOSSLESS: return MakeFourcc('W', 'M', 'A', 'L');
        case AV_CODEC_ID_WMAVOICE: return MakeFourcc('W', 'S', 'P', '1');
        // An id not listed above gives an empty optional, which the caller has to check before
        // using the code.
        default: return std::nullopt;
    }
}
