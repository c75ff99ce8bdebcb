// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/decoders/decoder_classes.h"

#include <iterator>

#include "platform/com/decoder_class_ids.h"
#include "platform/com/media_types.h"

namespace decoders {
namespace {

constexpr std::uint16_t kTagWma1 = 0x0160;
constexpr std::uint16_t kTagWma = 0x0161;
constexpr std::uint16_t kTagWmaPro = 0x0162;
constexpr std::uint16_t kTagWmaLossless = 0x0163;
constexpr std::uint16_t kTagWmaVoice = 0x000A;
// WMA 1 streams carry 4 codec-private bytes; WMA 2 carries 6 or 10.
constexpr std::size_t kWma1PrivateSize = 4;

constexpr InputRoute kMsMpeg4[] = {{MakeFourCC("MPG4"), AV_CODEC_ID_MSMPEG4V1},
                                   {MakeFourCC("MP42"), AV_CODEC_ID_MSMPEG4V2}};
constexpr InputRoute kMsMpeg43[] = {{MakeFourCC("MP43"), AV_CODEC_ID_MSMPEG4V3}};
constexpr InputRoute kMpeg4s[] = {{MakeFourCC("MP4S"), AV_CODEC_ID_MPEG4}, {MakeFourCC("M4S2"), AV_CODEC_ID_MPEG4}};
// In the order the platform's own object lists its inputs (it also lists two
// VC-1 variants libavcodec has no decoder for).
constexpr InputRoute kWmv[] = {
    {MakeFourCC("WMV1"), AV_CODEC_ID_WMV1},      {MakeFourCC("WMV2"), AV_CODEC_ID_WMV2},
    {MakeFourCC("WMVA"), AV_CODEC_ID_VC1},       {MakeFourCC("WMVP"), AV_CODEC_ID_WMV3IMAGE},
    {MakeFourCC("WVP2"), AV_CODEC_ID_VC1IMAGE},  {MakeFourCC("WVC1"), AV_CODEC_ID_VC1},
    {MakeFourCC("WMV3"), AV_CODEC_ID_WMV3},
};
constexpr InputRoute kWmvAdvanced[] = {{MakeFourCC("WMVA"), AV_CODEC_ID_VC1}};
// Other callers send WMA 1 under its own tag; the catalogue sends it as WMA 2's.
constexpr InputRoute kWma[] = {{kTagWma1, AV_CODEC_ID_WMAV1},
                               {kTagWma, AV_CODEC_ID_WMAV2},
                               {kTagWmaPro, AV_CODEC_ID_WMAPRO},
                               {kTagWmaLossless, AV_CODEC_ID_WMALOSSLESS}};
constexpr InputRoute kScreen[] = {{MakeFourCC("MSS1"), AV_CODEC_ID_MSS1}, {MakeFourCC("MSS2"), AV_CODEC_ID_MSS2}};
// The catalogue also sends tag 0x000B here, for which libavcodec has no decoder.
constexpr InputRoute kSpeech[] = {{kTagWmaVoice, AV_CODEC_ID_WMAVOICE}};

constexpr DecoderClass kClasses[] = {
    {CLSID_MsMpeg4DecoderObject, "MPEG-4 v1 and v2 decoder", MediaKind::Video, kMsMpeg4},
    {CLSID_MsMpeg43DecoderObject, "MPEG-4 v3 decoder", MediaKind::Video, kMsMpeg43},
    {CLSID_Mpeg4sDecoderObject, "MPEG-4 part 2 decoder", MediaKind::Video, kMpeg4s},
    {CLSID_WmvDecoderObject, "Windows Media Video decoder", MediaKind::Video, kWmv},
    {CLSID_WmvAdvancedDecoderObject, "Windows Media Video Advanced decoder", MediaKind::Video, kWmvAdvanced},
    {CLSID_WmaDecoderObject, "Windows Media Audio decoder", MediaKind::Audio, kWma},
    {CLSID_ScreenDecoderObject, "Windows Media Screen decoder", MediaKind::Video, kScreen},
    {CLSID_SpeechDecoderObject, "Windows Media Audio Voice decoder", MediaKind::Audio, kSpeech},
};

static_assert(std::size(kClasses) == kDecoderClassCount);

}  // namespace

std::span<const DecoderClass> DecoderClasses() { return kClasses; }

AVCodecID RouteInput(const DecoderClass& decoderClass, std::uint32_t codeOrTag, std::size_t codecPrivateSize) {
    for (const InputRoute& route : decoderClass.routes) {
        if (route.codeOrTag != codeOrTag) continue;
        if (route.codec == AV_CODEC_ID_WMAV2 && codecPrivateSize == kWma1PrivateSize) return AV_CODEC_ID_WMAV1;
        return route.codec;
    }
    return AV_CODEC_ID_NONE;
}

}  // namespace decoders
