// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A host written in C against the installed package alone: it loads the
// plug-in, demuxes FILE with libavformat, decodes its first WMV2 and its
// first WMA2 stream through the plug-in's wmv2 and wma2 decoders and prints
// what qel-decode --md5 prints: the MD5 of the pictures in I420 order, then
// of the PCM.
// usage: c_host PLUGIN FILE
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include <libavformat/avformat.h>
#include <libavutil/md5.h>

#include "qelwmsdk/host_records.h"

// Two Decoder records, index 0 for video and 1 for audio, share one pass over the file. For each
// matching packet Decode feeds the plug-in, and FetchReady passes whatever became ready through
// Consume into that decoder's running MD5, so no picture or sample is stored. The digests are
// printed after the last packet without signalling an end of stream, so output still held in a
// decoder is not part of them. Decoders are closed before the file and the plug-in, because
// destroying a handle calls through the plug-in's function table.
#define FOURCC(a, b, c, d) ((uint32_t)(a) | (uint32_t)(b) << 8 | (uint32_t)(c) << 16 | (uint32_t)(d) << 24)

typedef struct Decoder {
    int stream;  // index in the file, -1 when there is none
    const DecoderInfo* info;
    DecoderHandle handle;
    AVPacket* accepted;  // kept until the next packet is accepted: the plug-in reads it in place
    struct AVMD5* md5;
} Decoder;

static int Fail(const char* message) {
    fprintf(stderr, "c_host: %s\n", message);
    return 1;
}

// Walks the table up to the entry whose fourcc is 0, which ends it; a code that is not listed
// gives NULL.
static const DecoderInfo* FindDescriptor(const DecoderInfo* array, uint32_t fourcc) {
    for (; array->fourcc != 0; ++array)
        if (array->fourcc == fourcc) return array;
    return NULL;
}

static void Describe(const AVStream* stream, StreamInfo* info) {
    const AVCodecParameters* codec = stream->codecpar;
    memset(info, 0, sizeof *info);
    if (codec->codec_type == AVMEDIA_TYPE_VIDEO) {
        info->kind = kStreamKindVideo;
        // The macro puts the first letter in the lowest byte, so this code is 0x32766D77.
        info->fourcc = FOURCC('w', 'm', 'v', '2');
        info->width = codec->width;
        info->height = codec->height;
        // An unknown rate has a numerator of 0, which would not give a usable quotient; 25 stands
        // in for it. A rate of 30000/1001 gives about 29.97.
        info->frameRate = stream->avg_frame_rate.num > 0 ? av_q2d(stream->avg_frame_rate) : 25.0;
        info->compression = codec->codec_tag;
        info->bitCount = 24;
    } else {
        info->kind = kStreamKindAudio;
        info->fourcc = FOURCC('w', 'm', 'a', '2');
        info->sampleRate = codec->sample_rate;
        info->channels = codec->ch_layout.nb_channels;
        info->bitsPerSample = 16;
        info->blockAlign = (uint16_t)codec->block_align;
        info->avgBytesPerSec = (int32_t)(codec->bit_rate / 8);
    }
}

// Returns nonzero when the decoder is ready. On failure it frees nothing: whatever was created
// stays in the record for Close.
static int Open(Decoder* decoder, const DecoderInfo* array, const AVStream* stream) {
    StreamInfo info;
    Describe(stream, &info);
    ExtraInfo extra;
    memset(&extra, 0, sizeof extra);
    // The extra data is lent, not copied: it belongs to the demuxer's stream, which lives until
    // main closes the file.
    extra.data = stream->codecpar->extradata;
    extra.size = stream->codecpar->extradata_size;
    // Set before anything can fail, because main's search stops as soon as this index is no longer
    // negative.
    decoder->stream = stream->index;
    decoder->info = FindDescriptor(array, info.fourcc);
    if (decoder->info == NULL) return 0;
    decoder->handle = decoder->info->pfnCreate(&info, &extra);
    decoder->accepted = av_packet_alloc();
    decoder->md5 = av_md5_alloc();
    if (decoder->md5 != NULL) av_md5_init(decoder->md5);
    return decoder->handle != NULL && decoder->accepted != NULL && decoder->md5 != NULL;
}

static void Consume(Decoder* decoder, const OutputInfo* output) {
    if (output->video.kind == kStreamKindVideo) {
        const VideoOutputInfo* video = &output->video;
        // Rounds up so that an odd last luma row still has its chroma row: a height of 145 gives
        // 73 rows, not 72.
        const int chromaHeight = (video->height + 1) / 2;
        // Hashed row by row over the visible width, so that padding between width and stride stays
        // out of the digest.
        for (int row = 0; row < video->height; ++row)
            av_md5_update(decoder->md5, video->planeY + row * video->strideY, (size_t)video->width);
        for (int row = 0; row < chromaHeight; ++row)
            av_md5_update(decoder->md5, video->planeU + row * video->strideU, (size_t)video->strideU);
        for (int row = 0; row < chromaHeight; ++row)
            av_md5_update(decoder->md5, video->planeV + row * video->strideV, (size_t)video->strideV);
    } else {
        av_md5_update(decoder->md5, output->audio.pcm, (size_t)output->audio.pcmLength);
    }
}

// Returns how many outputs were consumed; Decode takes 0 to mean that offering the packet again
// cannot help.
static int FetchReady(Decoder* decoder) {
    int count = 0;
    for (const OutputInfo* output; (output = decoder->info->pfnFetch(decoder->handle)) != NULL; ++count)
        Consume(decoder, output);
    return count;
}

// As the calling contract says: a refused packet is offered again once the
// ready output is fetched; one refused with nothing ready is dropped.
static void Decode(Decoder* decoder, AVPacket* packet, AVRational timeBase) {
    PacketInfo info;
    memset(&info, 0, sizeof info);
    // Converts to units of 100 ns, with -1 for a packet without a time. In a time base of 1/1000,
    // a pts of 40 becomes 400000.
    info.timestamp = packet->pts == AV_NOPTS_VALUE ? -1 : av_rescale_q(packet->pts, timeBase, (AVRational){1, 10000000});
    info.buffer = packet->data;
    info.length = packet->size;
    // A feed result of 0 is a refusal. On the early return the packet still belongs to the caller,
    // which unreferences it.
    while (decoder->info->pfnFeed(decoder->handle, &info) == 0)
        if (FetchReady(decoder) == 0) return;
    // The previous packet is let go just now, after its successor was accepted. Moving the
    // reference keeps the data address given to the plug-in valid and leaves the caller's packet
    // blank.
    av_packet_unref(decoder->accepted);
    av_packet_move_ref(decoder->accepted, packet);
    FetchReady(decoder);
}

// Finishes the MD5 context, so call it once per decoder and after the last update.
static void PrintDigest(Decoder* decoder, const char* name) {
    uint8_t digest[16];
    av_md5_final(decoder->md5, digest);
    for (int i = 0; i < 16; ++i) printf("%02x", digest[i]);
    printf("  %s\n", name);
}

// Also works on a record that was never opened or was half set up, since main zeroes the records
// and the libav free functions accept null.
static void Close(Decoder* decoder) {
    if (decoder->handle != NULL) decoder->info->pfnDestroy(decoder->handle);
    av_packet_free(&decoder->accepted);
    av_free(decoder->md5);
}

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: c_host PLUGIN FILE");
    // RTLD_NOW resolves the plug-in's functions here, so a missing dependency fails at loading and
    // not in the middle of decoding.
    void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (plugin == NULL) return Fail(dlerror());
    GetDecoderInfoArrayEntry getDecoderInfoArray;
    *(void**)&getDecoderInfoArray = dlsym(plugin, QEL_GET_DECODER_INFO_ARRAY_NAME);
    if (getDecoderInfoArray == NULL) return Fail("the plug-in has no " QEL_GET_DECODER_INFO_ARRAY_NAME);
    const DecoderInfo* array = getDecoderInfoArray();

    AVFormatContext* file = NULL;
    if (avformat_open_input(&file, argv[2], NULL, NULL) < 0 || avformat_find_stream_info(file, NULL) < 0)
        return Fail("cannot read the file");
    Decoder decoders[2];
    memset(decoders, 0, sizeof decoders);
    const enum AVCodecID codecs[2] = {AV_CODEC_ID_WMV2, AV_CODEC_ID_WMAV2};
    // Once nonzero, this skips reading and printing but still lets the cleanup below run.
    int status = 0;
    for (int kind = 0; kind < 2; ++kind) {
        decoders[kind].stream = -1;
        for (unsigned i = 0; i < file->nb_streams && decoders[kind].stream < 0; ++i)
            if (file->streams[i]->codecpar->codec_id == codecs[kind] && !Open(&decoders[kind], array, file->streams[i]))
                status = Fail("a decoder could not be set up");
    }
    AVPacket* packet = av_packet_alloc();
    while (status == 0 && packet != NULL && av_read_frame(file, packet) >= 0) {
        // The size test has a second use: after Decode has moved a packet away it is blank, with
        // size 0 and stream index 0, and must not match the audio decoder when audio is stream 0.
        for (int kind = 0; kind < 2; ++kind)
            if (packet->stream_index == decoders[kind].stream && packet->size > 0)
                Decode(&decoders[kind], packet, file->streams[packet->stream_index]->time_base);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    if (status == 0)
        for (int kind = 0; kind < 2; ++kind)
            if (decoders[kind].stream >= 0) PrintDigest(&decoders[kind], kind == 0 ? "video" : "audio");
    for (int kind = 0; kind < 2; ++kind) Close(&decoders[kind]);
    avformat_close_input(&file);
    dlclose(plugin);
    return status;
}
