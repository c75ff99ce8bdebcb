// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/decode_outputs.h"

#include <stdexcept>
#include <string>

#include "tools/qel-decode/contact_sheet.h"
#include "tools/qel-decode/fourcc.h"
#include "tools/qel-decode/frame_md5_writer.h"
#include "tools/qel-decode/output_layout.h"
#include "tools/qel-decode/stream_md5.h"
#include "tools/qel-decode/wav_writer.h"
#include "tools/qel-decode/y4m_writer.h"

namespace {

constexpr int kContactSheetTiles = 16;

std::string Label(const OpenedStream& stream, const std::string& format) {
    return "stream " + std::to_string(stream.index) + "  " + FourccToText(stream.descriptor->fourcc) + "  " + format;
}

// A stream that is not decoded gets an empty label. The size is the one in the container's codec
// parameters, not one reported by the decoder.
std::string VideoLabel(const MediaFile& file, const std::optional<OpenedStream>& stream) {
    if (!stream) return {};
    const AVCodecParameters& codec = *file.Stream(stream->index).codecpar;
    return Label(*stream, std::to_string(codec.width) + "x" + std::to_string(codec.height));
}

std::string AudioLabel(const MediaFile& file, const std::optional<OpenedStream>& stream) {
    if (!stream) return {};
    const AVCodecParameters& codec = *file.Stream(stream->index).codecpar;
    return Label(*stream, std::to_string(codec.sample_rate) + " Hz " + std::to_string(codec.ch_layout.nb_channels) + " ch");
}

// libavcodec orders the channels of a native-order layout by ascending
// speaker bit, as WAV does, and its speaker bits up to the top back right
// are WAV's.
std::uint32_t ChannelMaskOf(const AVChannelLayout& layout) {
    // Bits 0 to 17, the last being top back right.
    constexpr std::uint64_t kWavSpeakers = (std::uint64_t{1} << 18) - 1;
    // 0 stands for "no mask to give": the layout is not in native order, or it uses a speaker
    // above bit 17. Plain stereo has bits 0 and 1 set and returns 3.
    if (layout.order != AV_CHANNEL_ORDER_NATIVE || (layout.u.mask & ~kWavSpeakers) != 0) return 0;
    return static_cast<std::uint32_t>(layout.u.mask);
}

// Sizes and rates come from the stream descriptions the decoders were opened with. A kind that is
// not decoded stays unset, and the constructor below relies on that to tell which outputs can be
// made.
OutputLayout LayoutOf(const MediaFile& file, const OpenedStreams& streams) {
    OutputLayout layout;
    if (streams.video) {
        const StreamInfo& info = streams.video->description.info;
        layout.video = VideoLayout{info.width, info.height, info.frameRate};
    }
    if (streams.audio) {
        const StreamInfo& info = streams.audio->description.info;
        // The container's mask is used only if its channel count agrees with the description's.
        // With 6 channels in the file and 2 in the description, a 6-speaker mask would not fit the
        // audio, so 0 is passed.
        const AVChannelLayout& channels = file.Stream(streams.audio->index).codecpar->ch_layout;
        layout.audio = AudioLayout{info.sampleRate, info.channels,
                                   channels.nb_channels == info.channels ? ChannelMaskOf(channels) : 0};
    }
    return layout;
}

}  // namespace

// The summary is built first and needs a frame rate even without video; 0.0 is passed then.
DecodeOutputs::DecodeOutputs(const MediaFile& file, const OpenedStreams& streams, const Options& options)
    : m_summary(VideoLabel(file, streams.video), AudioLabel(file, streams.audio),
                streams.video ? streams.video->description.info.frameRate : 0.0) {
    const OutputLayout layout = LayoutOf(file, streams);
    const auto leftOut = [&](AVMediaType type, bool excluded) { return !excluded && file.FirstStreamOf(type).has_value(); };
    // Each of the three outputs tied to one kind of stream has the same three outcomes. If the
    // stream is decoded, the output is made. If the file has such a stream and the options did not
    // exclude it, the output is skipped without an error. If the options excluded it or the file
    // has none, the request contradicts the command line or the file and throws.
    if (!options.videoOutput.empty() && layout.video)
        m_sinks.push_back(std::make_unique<Y4mWriter>(options.videoOutput, *layout.video));
    else if (!options.videoOutput.empty() && !leftOut(AVMEDIA_TYPE_VIDEO, options.noVideo))
        throw std::runtime_error("-o asks for pictures, but no video stream is decoded");
    if (!options.audioOutput.empty() && layout.audio)
        m_sinks.push_back(std::make_unique<WavWriter>(options.audioOutput, *layout.audio));
    else if (!options.audioOutput.empty() && !leftOut(AVMEDIA_TYPE_AUDIO, options.noAudio))
        throw std::runtime_error("-a asks for audio, but no audio stream is decoded");
    if (!options.snapshotOutput.empty() && layout.video)
        m_sinks.push_back(std::make_unique<ContactSheet>(options.snapshotOutput, kContactSheetTiles));
    else if (!options.snapshotOutput.empty() && !leftOut(AVMEDIA_TYPE_VIDEO, options.noVideo))
        throw std::runtime_error("--snapshot asks for pictures, but no video stream is decoded");
    // The two MD5 outputs take whatever is decoded, pictures, audio or both, so they need no check
    // for a kind of stream.
    if (!options.frameMd5Output.empty()) m_sinks.push_back(std::make_unique<FrameMd5Writer>(options.frameMd5Output, layout));
    if (options.md5) m_sinks.push_back(std::make_unique<StreamMd5>(layout));
}

// The picture is passed by reference to one sink after another, in the order the constructor made
// them.
void DecodeOutputs::OnPicture(const Picture& picture) {
    m_summary.OnPicture(picture);
    for (const auto& sink : m_sinks) sink->OnPicture(picture);
}

void DecodeOutputs::OnAudio(const AudioBlock& block) {
    m_summary.OnAudio(block);
    for (const auto& sink : m_sinks) sink->OnAudio(block);
}

// The summary is not part of this; the caller prints it afterwards.
void DecodeOutputs::Finish() {
    std::string failure;
    for (const auto& sink : m_sinks) {
        try {
            sink->Finish();
        } catch (const std::runtime_error& error) {
            // Only the first message is kept, and later failures are dropped. Exceptions other
            // than std::runtime_error are not caught and end the loop at once.
            if (failure.empty()) failure = error.what();
        }
    }
    if (!failure.empty()) throw std::runtime_error(failure);
}
