// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// libav_md5 FILE: decodes the first video and the first audio stream of FILE
// with libavcodec alone and prints, per stream, the number of pictures or
// samples and the MD5 of the decoded planes. Built for Windows against our
// cross-built FFmpeg and for Linux against Debian's i386 libraries, so that
// the two builds of the same source can be compared output for output.
#include <cstdio>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/md5.h>
#include <libavutil/pixdesc.h>
}

#include "tools/qel-decode/libav_handles.h"

namespace {

// Decodes up to two streams in one pass over the file, each with its own decoder, reusable frame
// and running MD5. A packet goes to the stream whose index it carries, and its frames are hashed
// at once, without row padding, so that buffer layout does not change the digest. At the end of
// the file each decoder is drained with a null packet before its digest is finished. A stream must
// be opened before anything is decoded, and printed once, last.
void HashPicture(AVMD5* md5, const AVFrame& frame) {
    const auto format = static_cast<AVPixelFormat>(frame.format);
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    int rowBytes[4] = {};
    // Gives the bytes of a row that hold picture data, without padding: a 322 pixel wide yuv420p
    // frame gives 322, 161 and 161.
    av_image_fill_linesizes(rowBytes, format, frame.width);
    for (int plane = 0; plane < av_pix_fmt_count_planes(format); ++plane) {
        const bool chroma = plane == 1 || plane == 2;
        // Subsampled chroma rows round up, so an odd height keeps its last row: 241 rows of luma
        // go with 121 of chroma in 4:2:0.
        const int rows = chroma ? AV_CEIL_RSHIFT(frame.height, descriptor->log2_chroma_h) : frame.height;
        // The step between rows, linesize, can be larger than rowBytes, so each row is hashed by
        // itself.
        for (int row = 0; row < rows; ++row)
            av_md5_update(md5, frame.data[plane] + static_cast<std::ptrdiff_t>(row) * frame.linesize[plane], rowBytes[plane]);
    }
}

void HashSamples(AVMD5* md5, const AVFrame& frame) {
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const int channels = frame.ch_layout.nb_channels;
    const int sampleBytes = av_get_bytes_per_sample(format);
    // Planar sound is hashed one channel after the other, interleaved sound as one block: 1024
    // stereo samples of 2 bytes make 4096 bytes. The same sound therefore hashes differently in
    // the two layouts.
    if (av_sample_fmt_is_planar(format)) {
        for (int channel = 0; channel < channels; ++channel)
            av_md5_update(md5, frame.extended_data[channel], frame.nb_samples * sampleBytes);
    } else {
        av_md5_update(md5, frame.data[0], frame.nb_samples * sampleBytes * channels);
    }
}

// One decoded stream: its decoder, the running MD5 and how much went in.
class StreamHash {
public:
    bool Open(const AVStream& stream) {
        const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
        if (!decoder) return false;
        m_codec.reset(avcodec_alloc_context3(decoder));
        m_frame.reset(av_frame_alloc());
        m_md5.reset(av_md5_alloc());
        if (!m_codec || !m_frame || !m_md5) return false;
        if (avcodec_parameters_to_context(m_codec.get(), stream.codecpar) < 0) return false;
        // A count of 1 turns off threaded decoding in libavcodec. This and the time base are set
        // before the decoder is opened.
        m_codec->thread_count = 1;
        m_codec->pkt_timebase = stream.time_base;
        if (avcodec_open2(m_codec.get(), decoder, nullptr) < 0) return false;
        av_md5_init(m_md5.get());
        return true;
    }

    // A null packet drains the decoder.
    bool Decode(const AVPacket* packet) {
        if (avcodec_send_packet(m_codec.get(), packet) < 0 && packet) return true;  // a damaged packet is skipped
        // One packet can give no frame, one or several. EAGAIN means the decoder wants the next
        // packet, EOF that draining is complete; another error ends the run.
        for (;;) {
            const int result = avcodec_receive_frame(m_codec.get(), m_frame.get());
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
            if (result < 0) return false;
            if (m_codec->codec_type == AVMEDIA_TYPE_VIDEO) {
                HashPicture(m_md5.get(), *m_frame);
                ++m_count;
            } else {
                HashSamples(m_md5.get(), *m_frame);
                // Counts samples per channel: a stereo frame of 1024 samples adds 1024, not 2048.
                m_count += m_frame->nb_samples;
            }
            av_frame_unref(m_frame.get());
        }
    }

    void Print(const char* kind) {
        unsigned char digest[16];
        // This finishes the MD5, so no frame may be added afterwards.
        av_md5_final(m_md5.get(), digest);
        std::printf("%s %s %lld ", kind, avcodec_get_name(m_codec->codec_id), m_count);
        for (unsigned char byte : digest) std::printf("%02x", byte);
        std::printf("\n");
    }

private:
    libav::CodecContextHandle m_codec;
    libav::FrameHandle m_frame;
    std::unique_ptr<AVMD5, decltype(&av_free)> m_md5{nullptr, &av_free};
    long long m_count = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: libav_md5 FILE\n");
        return 2;
    }
    av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, argv[1], nullptr, nullptr) < 0) {
        std::fprintf(stderr, "libav_md5: cannot open %s\n", argv[1]);
        return 1;
    }
    libav::InputHandle format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) {
        std::fprintf(stderr, "libav_md5: no stream information in %s\n", argv[1]);
        return 1;
    }

    const int video = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audio = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    StreamHash hashes[2];
    const int indexes[2] = {video, audio};
    for (int i = 0; i < 2; ++i) {
        // A negative index means the file has no such stream; its StreamHash then stays unopened
        // and must not be used.
        if (indexes[i] >= 0 && !hashes[i].Open(*format->streams[indexes[i]])) {
            std::fprintf(stderr, "libav_md5: cannot open the decoder of stream %d\n", indexes[i]);
            return 1;
        }
    }

    libav::PacketHandle packet(av_packet_alloc());
    if (!packet) return 1;
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        for (int i = 0; i < 2; ++i) {
            // Packets carry indexes from 0 up, so a missing stream matches none, and packets of
            // other streams are passed over.
            if (indexes[i] == packet->stream_index && !hashes[i].Decode(packet.get())) {
                std::fprintf(stderr, "libav_md5: decoding stream %d failed\n", indexes[i]);
                return 1;
            }
        }
        // The packet is reused, and its data must be released before the next read fills it.
        av_packet_unref(packet.get());
    }
    const char* kinds[2] = {"video", "audio"};
    for (int i = 0; i < 2; ++i) {
        if (indexes[i] < 0) continue;
        // Decoders can hold frames back, for example to reorder them, and these would be missing
        // from count and digest without the drain.
        if (!hashes[i].Decode(nullptr)) return 1;
        hashes[i].Print(kinds[i]);
    }
    return 0;
}
