// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/stream_selection.h"

#include <stdexcept>

#include "tools/qel-decode/codec_mapping.h"
#include "tools/qel-decode/fourcc.h"

namespace {

// Turns the command line's choice, the survey and the plug-in's decoders into at most one video
// and one audio stream, each paired with a decoder. SelectStreams first resolves the --fourcc
// codes into one override per kind, then runs Select for each kind that is not switched off. A
// named stream that cannot be used throws, while a default one without a decoder becomes a line in
// skipped, which NothingLeft reuses when no stream remains.
struct Overrides {
    const DecoderInfo* video = nullptr;
    const DecoderInfo* audio = nullptr;
};

Overrides OverridesFrom(const StreamChoice& choice, const PluginLibrary& plugin) {
    Overrides overrides;
    for (const std::uint32_t fourcc : choice.fourccOverrides) {
        const DecoderInfo* decoder = plugin.Find(fourcc);
        if (decoder == nullptr) throw std::runtime_error("the plug-in has no decoder for '" + FourccToText(fourcc) + "'");
        // A reference to the pointer itself, so that the assignment below fills the override of
        // the decoder's kind. A second code of that kind finds the slot taken and throws, even if
        // it repeats the first.
        const DecoderInfo*& slot = decoder->kind == kStreamKindVideo ? overrides.video : overrides.audio;
        if (slot != nullptr) throw std::runtime_error("--fourcc names two " + std::string(decoder->kind == kStreamKindVideo ? "video" : "audio") + " decoders");
        slot = decoder;
    }
    return overrides;
}

std::string Describe(const MediaFile& file, int index) {
    return "stream " + std::to_string(index) + " (" + avcodec_get_name(file.Stream(index).codecpar->codec_id) + ")";
}

// An override wins without a look at the stream's codec, so with --fourcc every stream of that
// kind counts as decodable. Null means that the codec has no catalogue code or that the plug-in
// lacks a decoder for it.
const DecoderInfo* DecoderFor(const MediaFile& file, int index, const DecoderInfo* override, const PluginLibrary& plugin) {
    if (override != nullptr) return override;
    const auto fourcc = CatalogueCodeFor(*file.Stream(index).codecpar);
    return fourcc ? plugin.Find(*fourcc) : nullptr;
}

// Without a choice on the command line: the first stream of `type` that the
// plug-in can decode and that carries packets, else the first it can decode,
// else the first of that type (which is then skipped).
std::optional<int> DefaultStream(const MediaFile& file, AVMediaType type, const DecoderInfo* override,
                                 const PluginLibrary& plugin, const StreamSurvey& survey) {
    std::optional<int> first, decodable;
    for (int index = 0; index < file.StreamCount(); ++index) {
        const AVStream& stream = file.Stream(index);
        // An attached picture, such as cover art, is a video stream to libavformat and could
        // otherwise be picked as the video.
        if (stream.codecpar->codec_type != type || (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) != 0) continue;
        if (!first) first = index;
        if (DecoderFor(file, index, override, plugin) == nullptr) continue;
        // Say stream 0 has no decoder, 1 has one but no packets, and 2 has both: the result is 2.
        // If 2 had no packets either it would be 1, and if none had a decoder, 0.
        if (survey.HasPackets(index)) return index;
        if (!decodable) decodable = index;
    }
    return decodable ? decodable : first;
}

// The stream of `type` to decode, or nothing. `requested` is the command
// line's choice; without one a stream the plug-in cannot decode is skipped
// with a note instead of failing.
std::optional<SelectedStream> Select(const MediaFile& file, AVMediaType type, std::optional<int> requested,
                                     const DecoderInfo* override, const PluginLibrary& plugin,
                                     const StreamSurvey& survey, std::vector<std::string>& skipped) {
    const char* kind = type == AVMEDIA_TYPE_VIDEO ? "video" : "audio";
    std::optional<int> index = requested;
    if (index) {
        if (*index >= file.StreamCount())
            throw std::runtime_error("there is no stream " + std::to_string(*index) + " (the file has " + std::to_string(file.StreamCount()) + ")");
        if (file.Stream(*index).codecpar->codec_type != type)
            throw std::runtime_error(Describe(file, *index) + " is not a " + kind + " stream");
    } else {
        index = DefaultStream(file, type, override, plugin, survey);
        // A file without a stream of this type is no error here and adds no skipped line;
        // SelectStreams judges whether anything is left.
        if (!index) return std::nullopt;
    }
    const DecoderInfo* decoder = DecoderFor(file, *index, override, plugin);
    if (decoder == nullptr) {
        const std::string reason = Describe(file, *index) + ": the plug-in has no decoder for this codec";
        // Testing the requested stream alone is enough: with an override the decoder is never
        // null.
        if (requested) throw std::runtime_error(reason);
        skipped.push_back(LeftOutLine(reason, kind));
        return std::nullopt;
    }
    return SelectedStream{*index, decoder, requested.has_value() || override != nullptr};
}

}  // namespace

std::string LeftOutLine(const std::string& reason, const char* kind) { return reason + "; " + kind + " left out"; }

std::runtime_error NothingLeft(std::string head, const std::vector<std::string>& leftOut) {
    // Cuts off what LeftOutLine appended. Searching from the end keeps a reason that itself holds
    // "; " whole: "a; b; video left out" gives "a; b".
    for (const std::string& line : leftOut) head += "; " + line.substr(0, line.rfind("; "));
    return std::runtime_error(head);
}

StreamSelection SelectStreams(const MediaFile& file, const StreamSurvey& survey, const StreamChoice& choice,
                              const PluginLibrary& plugin) {
    const Overrides overrides = OverridesFrom(choice, plugin);
    StreamSelection selection;
    if (!choice.noVideo)
        selection.video = Select(file, AVMEDIA_TYPE_VIDEO, choice.videoStream, overrides.video, plugin, survey, selection.skipped);
    if (!choice.noAudio)
        selection.audio = Select(file, AVMEDIA_TYPE_AUDIO, choice.audioStream, overrides.audio, plugin, survey, selection.skipped);
    if (!selection.video && !selection.audio) throw NothingLeft(choice.input + ": nothing to decode", selection.skipped);
    return selection;
}
