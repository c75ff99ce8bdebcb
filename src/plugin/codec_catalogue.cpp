// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/plugin/codec_catalogue.h"

#include "platform/com/decoder_class_ids.h"
#include "platform/com/media_types.h"

namespace {

// Maps a stream's four-character code to the media type, subtype and class id used to open its
// decoder. Two constexpr helpers build the rows: video subtypes come from a second four-character
// code, audio subtypes from a 16-bit format tag. FindCodec then scans the finished table by stream
// code alone.
constexpr CodecEntry Video(const char (&code)[5], const char (&subtype)[5], const GUID& classId) {
    return {MakeFourCC(code), MEDIATYPE_Video, MakeBaseSubtype(MakeFourCC(subtype)), classId};
}

// The subtype depends on tag, not on code, so several codes can share one: wma1, wma2, wma7 and
// wma8 are all given 0x0161.
constexpr CodecEntry Audio(const char (&code)[5], std::uint16_t tag, const GUID& classId) {
    return {MakeFourCC(code), MEDIATYPE_Audio, MakeBaseSubtype(tag), classId};
}

}  // namespace

// Codes match by exact bytes: "wmv3" has a row but "WMV3" has none, although the row's subtype is
// upper case. Surplus rows fail to compile, while missing ones would leave zeroed entries at the
// end.
const CodecEntry kCodecCatalogue[kCodecCount] = {
    Video("mpg4", "MPG4", CLSID_MsMpeg4DecoderObject),
    Video("mp42", "MP42", CLSID_MsMpeg4DecoderObject),
    Video("mp43", "MP43", CLSID_MsMpeg43DecoderObject),
    Video("mp4s", "MP4S", CLSID_Mpeg4sDecoderObject),
    Video("m4s2", "M4S2", CLSID_Mpeg4sDecoderObject),
    Video("wmv1", "WMV1", CLSID_WmvDecoderObject),
    Video("wmv2", "WMV2", CLSID_WmvDecoderObject),
    Video("wmv3", "WMV3", CLSID_WmvDecoderObject),
    Audio("wma1", 0x0161, CLSID_WmaDecoderObject),
    Audio("wma2", 0x0161, CLSID_WmaDecoderObject),
    Audio("wma7", 0x0161, CLSID_WmaDecoderObject),
    Audio("wma8", 0x0161, CLSID_WmaDecoderObject),
    Audio("wma9", 0x0162, CLSID_WmaDecoderObject),
    Video("MSS1", "MSS1", CLSID_ScreenDecoderObject),
    Video("MSS2", "MSS2", CLSID_ScreenDecoderObject),
    Audio("WMAL", 0x0163, CLSID_WmaDecoderObject),
    Audio("WSP1", 0x000A, CLSID_SpeechDecoderObject),
    Audio("WSP2", 0x000B, CLSID_SpeechDecoderObject),
    Video("WMVP", "WMVP", CLSID_WmvDecoderObject),
    Video("WVP2", "WVP2", CLSID_WmvDecoderObject),
    Video("WVC1", "WVC1", CLSID_WmvDecoderObject),
    Video("WMVA", "WMVA", CLSID_WmvAdvancedDecoderObject),
};

const CodecEntry* FindCodec(std::uint32_t fourcc) {
    for (const CodecEntry& entry : kCodecCatalogue)
        if (entry.fourcc == fourcc) return &entry;
    return nullptr;
}
