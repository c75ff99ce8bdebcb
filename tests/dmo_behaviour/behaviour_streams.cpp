// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The behaviour table's streams: clips made with the ffmpeg CLI and the
// shared samples, demuxed with libavformat, with the drained direct decode
// of direct_decode.h as what they must give. The same on Linux and under
// Wine (with FFmpeg for mingw); PathOf says where the files are.
#include <cstring>

#include "platform/com/decoder_class_ids.h"
#include "platform/com/media_types.h"
#include "tests/dmo_behaviour/behaviour_streams.h"
#include "tests/support/decoder_object_harness.h"
#include "tests/support/direct_decode.h"
#include "tests/dmo_behaviour/behaviour_clips.h"
#include "tests/support/stream_source.h"

namespace {

// Maps each stream id to a source, a type code and a decoder class, then turns one such route into
// a loaded BehaviourStream. Routed holds the mapping for both public functions: MadeBehaviourClips
// walks this list to collect the clips to be made, and LoadBehaviourStream opens a single id,
// builds its input type and stores the reference output. A new id needs an entry here as well as a
// case in Routed, or its clip is left out of the collection.
constexpr BehaviourStreamId kStreamIds[] = {
    BehaviourStreamId::MsMpeg4v2, BehaviourStreamId::MsMpeg4v3, BehaviourStreamId::Mpeg4BFrames,
    BehaviourStreamId::Wmv2,      BehaviourStreamId::Wmv3,      BehaviourStreamId::Vc1AsWmva,
    BehaviourStreamId::Mss2,      BehaviourStreamId::Wma2,      BehaviourStreamId::Wma1,
    BehaviourStreamId::WmaVoice,
};

// The middle value is a FourCC for video and a wave format tag for audio; InputTypeOf takes
// either.
RoutedStream Routed(BehaviourStreamId id) {
    switch (id) {
        case BehaviourStreamId::MsMpeg4v2:
            // Odd in both directions, which brings in the rounding of half-size chroma: 175 by 143
            // luma goes with 88 by 72.
            return {MadeVideo("msmpeg4v2-175x143.avi", "msmpeg4v2", 175, 143), MakeFourCC("MP42"),
                    CLSID_MsMpeg4DecoderObject};
        case BehaviourStreamId::MsMpeg4v3:
            return {MadeVideo("msmpeg4v3-176x144.asf", "msmpeg4", 176, 144), MakeFourCC("MP43"),
                    CLSID_MsMpeg43DecoderObject};
        case BehaviourStreamId::Mpeg4BFrames:
            // With -bf 2 the encoder may put up to two B-pictures in a row, so packets come in an
            // order other than display order and the decoder has to hold pictures back.
            return {MadeVideo("m4s2-bframes-175x143.avi", "mpeg4", 175, 143, "-tag:v M4S2 -bf 2"), MakeFourCC("M4S2"),
                    CLSID_Mpeg4sDecoderObject};
        case BehaviourStreamId::Wmv2:
            return {MadeVideo("wmv2-176x144.asf", "wmv2", 176, 144), MakeFourCC("WMV2"), CLSID_WmvDecoderObject};
        case BehaviourStreamId::Wmv3:
            return {SharedStream("wmv3-main-768x576-wma2.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_WMV3),
                    MakeFourCC("WMV3"), CLSID_WmvDecoderObject};
        case BehaviourStreamId::Vc1AsWmva:
            return {SharedStream("vc1-advanced-384x384.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_VC1), MakeFourCC("WMVA"),
                    CLSID_WmvAdvancedDecoderObject};
        case BehaviourStreamId::Mss2:
            return {SharedStream("mss2-1600x900-wma2-22k.wmv", AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_MSS2, 12),
                    MakeFourCC("MSS2"), CLSID_ScreenDecoderObject};
        case BehaviourStreamId::Wma2:
            return {MadeAudio("wmav2-44k-stereo.asf", "wmav2", 44100, 2), 0x0161, CLSID_WmaDecoderObject};
        // Shares its class with WMA 2; the format tag tells the two apart.
        case BehaviourStreamId::Wma1:
            return {MadeAudio("wmav1-22k-mono.asf", "wmav1", 22050, 1), 0x0160, CLSID_WmaDecoderObject};
        case BehaviourStreamId::WmaVoice:
            return {SharedStream("wmavoice-22k-mono.wma", AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_WMAVOICE), 0x000A,
                    CLSID_SpeechDecoderObject};
    }
    // Reached only by a value without a case. The switch has no default, so compilers can warn
    // about a forgotten id.
    return {};
}

}  // namespace

std::vector<StreamSource> MadeBehaviourClips() {
    std::vector<StreamSource> made;
    for (const BehaviourStreamId id : kStreamIds) {
        StreamSource source = Routed(id).source;
        // Sources without a clip have nothing to be made and are skipped.
        if (source.clip) made.push_back(std::move(source));
    }
    return made;
}

std::optional<BehaviourStream> LoadBehaviourStream(BehaviourStreamId id, std::string& why) {
    const RoutedStream routed = Routed(id);
    std::optional<DemuxedStream> demuxed = Open(routed.source, why);
    if (!demuxed) return std::nullopt;
    const AVCodecParameters& parameters = *demuxed->parameters;
    BehaviourStream stream;
    stream.classId = routed.classId;
    stream.audio = parameters.codec_type == AVMEDIA_TYPE_AUDIO;
    // This object ends with the function, so the type and its format block are stored separately.
    // BehaviourStream::InputType() joins them again by pointing pbFormat at the stream's own copy.
    MediaType input = InputTypeOf(parameters, routed.codeOrTag);
    stream.inputType = input.Type();
    stream.inputFormat = input.Format();
    stream.width = parameters.width;
    stream.height = parameters.height;
    stream.sampleRate = parameters.sample_rate;
    stream.channels = parameters.ch_layout.nb_channels;
    for (const DemuxedPacket& packet : demuxed->packets)
        stream.packets.push_back({packet.bytes, packet.timestamp, packet.keyFrame});
    // Both branches drain at the end, so output still held after the last packet counts too, as
    // the tests expect after Discontinuity.
    if (stream.audio) {
        const DecodedPcm pcm = DecodePcmDirectly(*demuxed, 0, Drain::AtEnd);
        const std::vector<std::uint8_t> bytes = pcm.Bytes();
        std::size_t offset = 0;
        // Cuts the joined PCM back into decoded frames: sizes 4096 and 2048 give bytes 0 to 4095,
        // then 4096 to 6143. The tests rely on the first entry being one block, since they drop it
        // and compare the rest. The sizes must not add up to more than the bytes there are.
        for (const std::size_t size : pcm.frameBytes) {
            stream.drained.emplace_back(bytes.begin() + offset, bytes.begin() + offset + size);
            offset += size;
        }
    } else {
        for (DecodedPicture& picture : DecodePicturesDirectly(*demuxed, Layout::Yv12, 0, Drain::AtEnd))
            stream.drained.push_back(std::move(picture.bytes));
    }
    // The streaming tests use drained.front() and begin() + 1, which are undefined on an empty
    // list, so such a stream is reported as not available.
    if (stream.drained.empty()) {
        why = "the direct decode gives nothing";
        return std::nullopt;
    }
    return stream;
}
