// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The end-to-end tests' reference: decodes streams of a file directly with
// libavcodec, without the plug-in, the way the Linux decoder objects set
// libavcodec up (one thread; pictures in another format or size converted
// with the same scaler flags; audio to interleaved s16 with default
// swresample settings), drains the decoders at the end, and writes what it
// decoded in qel-decode's own formats:
//   --framemd5 FILE  one line per picture and audio frame, times in 100-ns
//                    units; what only the drain at the end gives follows a
//                    line "#drain"
//   --pcm FILE       the audio as raw s16le
//   --bgr24 FILE     the pictures as the decoder objects' RGB24 output sees
//                    them: packed BGR rows, top row first
// usage: e2e_reference_decode FILE --video N|-1 --audio N|-1 [--seek SECONDS]
//        --framemd5 FILE [--pcm FILE] [--bgr24 FILE]
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/com/time_units.h"
#include "platform/decoders/scaler_flags.h"
#include "tools/qel-decode/md5.h"

namespace {

// Decodes at most one video and one audio stream of a file and writes a checksum line for each
// decoded frame. main opens the output files, builds a StreamDecoder per chosen stream around one
// shared Output, and passes packets to the decoder whose index matches. Decode takes out the
// frames that are ready and sends them to WritePicture or WriteAudio, which both end in WriteLine,
// so lines of the two streams mix in decoding order. A null packet at the end drains each decoder.
// Errors that make the result useless go through Fail, which exits with status 1.
[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "e2e_reference_decode: %s\n", message.c_str());
    std::exit(1);
}

// Shared by the decoders but opened and closed by main. frameMd5 must be open before the first
// frame, since WriteLine does not check it; pcm and bgr24 stay null when not asked for.
struct Output {
    std::FILE* frameMd5 = nullptr;
    std::FILE* pcm = nullptr;
    std::FILE* bgr24 = nullptr;
};

// Keeps a pointer into the AVFormatContext and a reference to the Output, so both must outlive it.
// It owns the libav objects through raw pointers and must not be copied, or they would be freed
// twice.
class StreamDecoder {
public:
    // `index` is the stream's number in the file, `outputIndex` the number printed in its lines.
    StreamDecoder(AVFormatContext* format, int index, int outputIndex, Output& output)
        : m_stream(format->streams[index]), m_outputIndex(outputIndex), m_output(output) {
        const AVCodec* codec = avcodec_find_decoder(m_stream->codecpar->codec_id);
        if (codec == nullptr) Fail("no decoder for stream " + std::to_string(index));
        m_context = avcodec_alloc_context3(codec);
        if (avcodec_parameters_to_context(m_context, m_stream->codecpar) < 0) Fail("bad codec parameters");
        // Must be set before avcodec_open2. Frame threading would delay pictures by a number that
        // depends on the thread count, and so move lines across the "#drain" mark.
        m_context->thread_count = 1;
        m_context->pkt_timebase = m_stream->time_base;
        if (avcodec_open2(m_context, codec, nullptr) < 0) Fail("cannot open the decoder of stream " + std::to_string(index));
        m_frame = av_frame_alloc();
    }

    // These free functions accept null, so an audio decoder that never made a scaler needs no
    // checks.
    ~StreamDecoder() {
        sws_freeContext(m_scaler);
        sws_freeContext(m_bgrScaler);
        swr_free(&m_resampler);
        av_frame_free(&m_frame);
        av_frame_free(&m_converted);
        avcodec_free_context(&m_context);
    }

    int Index() const { return m_stream->index; }
    bool IsVideo() const { return m_stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO; }

    // A null packet starts the drain, after which the loop runs until AVERROR_EOF. Otherwise it
    // ends at EAGAIN, when the decoder wants more input. One packet may give no frame, one or
    // several.
    void Decode(const AVPacket* packet) {
        avcodec_send_packet(m_context, packet);  // a refused packet is skipped, as the decoder objects do
        for (;;) {
            const int result = avcodec_receive_frame(m_context, m_frame);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
            // Any other error costs one frame only; the loop goes on to the frames behind it.
            if (result < 0) continue;
            if (IsVideo()) WritePicture();
            else WriteAudio();
            av_frame_unref(m_frame);
        }
    }

    // For use after a seek: forgets reference pictures and pending frames. swr_free also sets
    // m_resampler to null, so WriteAudio builds a new one without samples from before the seek.
    void Flush() {
        avcodec_flush_buffers(m_context);
        swr_free(&m_resampler);
    }

private:
    std::int64_t Time100ns() const {
        const std::int64_t time = m_frame->best_effort_timestamp;
        // -1 stands for an unknown time. In a time base of 1/1000, 40 becomes 400000 units of 100
        // ns.
        return time == AV_NOPTS_VALUE ? -1 : av_rescale_q(time, m_stream->time_base, {1, kTimeUnitsPerSecond});
    }

    void WriteLine(std::int64_t time, std::int64_t duration, const std::uint8_t* data, std::size_t size) {
        // The time is written twice because the layout, like ffmpeg's framemd5, has a column for
        // the decoding time and one for the presentation time.
        std::fprintf(m_output.frameMd5, "%d, %10" PRId64 ", %10" PRId64 ", %8" PRId64 ", %8zu, %s\n", m_outputIndex, time,
                     time, duration, size, Md5Hex({data, size}).c_str());
    }

    // Each picture is written at the size the container declares, whatever size the decoder gave,
    // so the byte count per line stays the same throughout the stream.
    void WritePicture() {
        const int width = m_stream->codecpar->width;
        const int height = m_stream->codecpar->height;
        const AVFrame* picture = m_frame;
        // YUVJ420P has the same planes as YUV420P and differs only in sample range, so its samples
        // are taken as they are.
        const bool planar420 = m_frame->format == AV_PIX_FMT_YUV420P || m_frame->format == AV_PIX_FMT_YUVJ420P;
        if (!planar420 || m_frame->width != width || m_frame->height != height) {
            // Allocated once and reused, as the target size and format are the same for each
            // picture.
            if (m_converted == nullptr) {
                m_converted = av_frame_alloc();
                m_converted->format = AV_PIX_FMT_YUV420P;
                m_converted->width = width;
                m_converted->height = height;
                av_frame_get_buffer(m_converted, 0);
            }
            // Returns the old context while the parameters stay the same, else frees it and makes
            // another, so a size change mid-stream is handled. The result must be stored back for
            // that reason.
            m_scaler = sws_getCachedContext(m_scaler, m_frame->width, m_frame->height, static_cast<AVPixelFormat>(m_frame->format),
                                            width, height, AV_PIX_FMT_YUV420P, decoders::kScalerFlags, nullptr, nullptr, nullptr);
            sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, m_frame->height, m_converted->data, m_converted->linesize);
            picture = m_converted;
        }
        // Alignment 1 drops the padding at the ends of rows, so the checksum covers picture bytes
        // only: 64x48 gives 3072 + 2 * 768 = 4608 bytes.
        const int size = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, width, height, 1);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        av_image_copy_to_buffer(bytes.data(), size, picture->data, picture->linesize, AV_PIX_FMT_YUV420P, width, height, 1);
        WriteLine(Time100ns(), 0, bytes.data(), bytes.size());
        if (m_output.bgr24 != nullptr) WriteBgr24(*m_frame, width, height);
    }

    // From the decoded picture itself, as the decoder objects convert it.
    void WriteBgr24(const AVFrame& picture, int width, int height) {
        m_bgrScaler = sws_getCachedContext(m_bgrScaler, picture.width, picture.height, static_cast<AVPixelFormat>(picture.format),
                                           width, height, AV_PIX_FMT_BGR24, decoders::kScalerFlags, nullptr, nullptr, nullptr);
        std::vector<std::uint8_t> bgr(static_cast<std::size_t>(3) * width * height);
        std::uint8_t* const target[] = {bgr.data()};
        // Rows are packed without padding, unlike those of a Windows bitmap: a width of 174 gives
        // 522 bytes, not 524.
        const int targetStride[] = {3 * width};
        sws_scale(m_bgrScaler, picture.data, picture.linesize, 0, picture.height, target, targetStride);
        std::fwrite(bgr.data(), 1, bgr.size(), m_output.bgr24);
    }

    void WriteAudio() {
        const int channels = m_stream->codecpar->ch_layout.nb_channels;
        // Made from the first frame, which alone tells the decoder's real sample format; the
        // output side follows what the container declares.
        if (m_resampler == nullptr) {
            AVChannelLayout input{};
            // swresample needs a known channel layout, so a frame that gives only a channel count
            // gets the default layout for that count.
            if (m_frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_copy(&input, &m_frame->ch_layout) < 0)
                av_channel_layout_default(&input, m_frame->ch_layout.nb_channels);
            AVChannelLayout output{};
            av_channel_layout_default(&output, channels);
            swr_alloc_set_opts2(&m_resampler, &output, AV_SAMPLE_FMT_S16, m_stream->codecpar->sample_rate, &input,
                                static_cast<AVSampleFormat>(m_frame->format), m_frame->sample_rate, 0, nullptr);
            av_channel_layout_uninit(&input);
            // A failed swr_alloc_set_opts2 leaves the pointer null, so this one test covers both
            // allocation and setup.
            if (m_resampler == nullptr || swr_init(m_resampler) < 0) Fail("cannot convert the audio");
        }
        // An upper bound that counts samples still held in the resampler; the buffer is cut to the
        // real number after the conversion.
        const int capacity = swr_get_out_samples(m_resampler, m_frame->nb_samples);
        std::vector<std::uint8_t> pcm(static_cast<std::size_t>(capacity) * channels * 2);
        std::uint8_t* out = pcm.data();
        // extended_data, unlike data, also reaches the planes of planar audio with more than eight
        // channels.
        const int samples = swr_convert(m_resampler, &out, capacity, const_cast<const std::uint8_t**>(m_frame->extended_data),
                                        m_frame->nb_samples);
        // A resampler may keep its input for later and return nothing; no line is written then.
        if (samples <= 0) return;
        pcm.resize(static_cast<std::size_t>(samples) * channels * 2);
        // Taken from the samples written, not from the packet: 2048 samples at 22050 Hz last
        // 928798 units.
        const std::int64_t duration = av_rescale(samples, kTimeUnitsPerSecond, m_stream->codecpar->sample_rate);
        WriteLine(Time100ns(), duration, pcm.data(), pcm.size());
        if (m_output.pcm != nullptr) std::fwrite(pcm.data(), 1, pcm.size(), m_output.pcm);
    }

    AVStream* m_stream;
    int m_outputIndex;
    Output& m_output;
    AVCodecContext* m_context = nullptr;
    AVFrame* m_frame = nullptr;
    AVFrame* m_converted = nullptr;
    SwsContext* m_scaler = nullptr;
    // Separate from m_scaler because a cached context fits one target format; sharing one would
    // rebuild it twice per picture.
    SwsContext* m_bgrScaler = nullptr;
    SwrContext* m_resampler = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) Fail("usage: e2e_reference_decode FILE --video N --audio N [--seek S] --framemd5 FILE [--pcm FILE] [--bgr24 FILE]");
    const std::string input = argv[1];
    // -1 means that the stream is not wanted; a negative `seek` likewise means to start at the
    // beginning.
    int video = -1;
    int audio = -1;
    double seek = -1;
    std::string frameMd5Path;
    std::string pcmPath;
    std::string bgrPath;
    // Options come in pairs of name and value, so i + 1 must still lie within argv.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--video") video = std::atoi(value);
        else if (option == "--audio") audio = std::atoi(value);
        else if (option == "--seek") seek = std::atof(value);
        else if (option == "--framemd5") frameMd5Path = value;
        else if (option == "--pcm") pcmPath = value;
        else if (option == "--bgr24") bgrPath = value;
        else Fail("unknown option " + option);
    }
    av_log_set_level(AV_LOG_ERROR);

    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, input.c_str(), nullptr, nullptr) < 0) Fail("cannot open " + input);
    if (avformat_find_stream_info(format, nullptr) < 0) Fail("cannot read " + input);

    Output output;
    output.frameMd5 = std::fopen(frameMd5Path.c_str(), "w");
    if (output.frameMd5 == nullptr) Fail("cannot write " + frameMd5Path);
    if (!pcmPath.empty() && (output.pcm = std::fopen(pcmPath.c_str(), "wb")) == nullptr) Fail("cannot write " + pcmPath);
    if (!bgrPath.empty() && (output.bgr24 = std::fopen(bgrPath.c_str(), "wb")) == nullptr) Fail("cannot write " + bgrPath);

    std::vector<std::unique_ptr<StreamDecoder>> decoders;
    if (video >= 0) decoders.push_back(std::make_unique<StreamDecoder>(format, video, 0, output));
    // Output numbers are dense: audio is 1 beside video and 0 on its own.
    if (audio >= 0) decoders.push_back(std::make_unique<StreamDecoder>(format, audio, video >= 0 ? 1 : 0, output));

    bool waitingForKey = false;
    if (seek >= 0) {
        const auto target = static_cast<std::int64_t>(seek * AV_TIME_BASE);
        // Stream -1 makes the times count in AV_TIME_BASE units, so 1.5 s is 1500000. With the
        // target as upper limit too, the seek lands at or before it, never after.
        if (avformat_seek_file(format, -1, INT64_MIN, target, target, 0) < 0) Fail("cannot seek");
        // Drops any decoder state before the first packet from the new place arrives.
        for (auto& decoder : decoders) decoder->Flush();
        waitingForKey = video >= 0;
    }

    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
        for (auto& decoder : decoders) {
            // An empty packet must not get through: libavcodec takes one without data as the
            // signal to drain and then refuses the packets that follow.
            if (decoder->Index() != packet->stream_index || packet->size == 0) continue;
            if (decoder->IsVideo() && waitingForKey) {
                // Pictures before the first key frame lack their references. The break leaves only
                // the inner loop, so the packet is still released below; audio packets do not
                // wait.
                if ((packet->flags & AV_PKT_FLAG_KEY) == 0) break;
                waitingForKey = false;
            }
            decoder->Decode(packet);
        }
        av_packet_unref(packet);
    }
    std::fputs("#drain\n", output.frameMd5);
    // Video drains before audio, in the order the decoders were added.
    for (auto& decoder : decoders) decoder->Decode(nullptr);
    av_packet_free(&packet);
    // Must precede avformat_close_input, which frees the streams the decoders point to.
    decoders.clear();
    avformat_close_input(&format);
    std::fclose(output.frameMd5);
    if (output.pcm != nullptr) std::fclose(output.pcm);
    if (output.bgr24 != nullptr) std::fclose(output.bgr24);
    return 0;
}
