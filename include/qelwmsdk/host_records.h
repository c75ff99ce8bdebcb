// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The records a host exchanges with the qelWMSDK plug-in, and its calling
// contract. A host includes this header alone, from C (C11) or C++; it
// depends on nothing else.
//
// Calling contract
// - Load the library, call GetDecoderInfoArray() and pick the descriptor whose
//   fourcc equals the stream's four-character code (exact bytes, case matters).
//   The array ends with an all-zero record and keeps its address while the
//   library is loaded. Do not call GetDecoderInfoArray on two threads at once.
// - pfnCreate(stream, extra) opens a decoder and returns its handle, or null.
//   Initialise COM on every thread that calls into a decoder.
// - pfnFeed(handle, packet) takes a packet whole and returns its payload size,
//   or takes nothing and returns 0. On 0, call pfnFetch until it returns null,
//   then offer the same packet again. The payload is not copied: keep the last
//   accepted bytes valid and unchanged until the next packet is accepted, or
//   until pfnFlush or pfnDestroy.
// - pfnFetch(handle) makes one output call and returns the decoder's single
//   OutputInfo, or null when nothing was delivered. The record and the storage
//   it points to are only read, and stay valid until the next pfnFetch,
//   pfnFlush or pfnDestroy on that handle.
// - pfnFlush(handle) drops everything pending (after a seek). There is no
//   end-of-stream call.
// - pfnDestroy(handle) frees the decoder; the handle is then invalid.
// - Every entry point that takes a handle does nothing for a null one. Calls
//   on one handle come from one thread at a time; different handles may be
//   used on different threads at once.
#pragma once

#ifdef __cplusplus
#include <cstddef>
#include <cstdint>
#define QEL_LAYOUT_CHECK(condition, message) static_assert(condition, message)
#else
#include <stddef.h>
#include <stdint.h>
#include <uchar.h>
#define QEL_LAYOUT_CHECK(condition, message) _Static_assert(condition, message)
#endif

#if defined(_MSC_VER) && defined(_M_IX86)
#define QEL_CALL __stdcall
#elif defined(__i386__)
#define QEL_CALL __attribute__((stdcall))
#else
#error "the plug-in's records are laid out for a 32-bit x86 process"
#endif

QEL_LAYOUT_CHECK(sizeof(void*) == 4, "the plug-in's records are laid out for a 32-bit process");

// The kind of a stream, a descriptor and an output record.
typedef int32_t StreamKind;
enum { kStreamKindVideo = 2, kStreamKindAudio = 3 };

#pragma pack(push, 4)

// Describes one stream to pfnCreate. Only the named fields are read; kind 2
// selects video, any other value audio.
typedef struct StreamInfo {
    int32_t kind;
    uint8_t reserved004[4];
    uint32_t fourcc;
    uint8_t reserved00C[0x198 - 0x00C];
    int32_t bitRate;
    uint8_t reserved19C[4];
    int32_t width;
    int32_t height;
    double frameRate;
    uint8_t reserved1B0[4];
    int32_t xPelsPerMeter;
    int32_t yPelsPerMeter;
    uint32_t compression;
    uint16_t bitCount;
    uint8_t reserved1C2[6];
    int32_t sampleRate;
    int32_t channels;
    uint16_t bitsPerSample;
    uint8_t reserved1D2[0x1F8 - 0x1D2];
    uint16_t blockAlign;
    uint8_t reserved1FA[2];
    int32_t avgBytesPerSec;
} StreamInfo;

// Codec-private bytes of a stream; a null ExtraInfo means none.
typedef struct ExtraInfo {
    const uint8_t* data;
    uint8_t reserved04[0x20 - 0x04];
    int32_t size;
} ExtraInfo;

// One compressed packet: the payload is buffer[offset .. length).
typedef struct PacketInfo {
    uint8_t reserved00[0x10];
    int64_t timestamp;  // 100-ns units
    uint8_t reserved18[8];
    const uint8_t* buffer;
    int32_t length;
    int32_t offset;
} PacketInfo;

// A decoded picture: three planes at 4:2:0. Cr follows luma in memory and Cb
// follows Cr (YV12 order); strides are |width| and (|width| + 1) / 2.
typedef struct VideoOutputInfo {
    int32_t kind;  // 2
    int32_t videoCodeA;  // 1
    int32_t videoCodeB;  // 2
    uint8_t* planeY;
    uint8_t* planeU;  // Cb
    uint8_t* planeV;  // Cr
    int32_t reserved18;
    int32_t width;  // as given in StreamInfo, sign kept
    int32_t height;
    int32_t strideY;
    int32_t strideU;
    int32_t strideV;
    int32_t reserved30;
    int32_t pictureFlag;  // 1 once a picture was delivered
    int64_t timestamp;  // 100-ns units, -1 when absent
    int64_t timestampCopy;
    int32_t reserved48;
    int32_t reserved4C;
} VideoOutputInfo;

// A block of interleaved signed 16-bit little-endian PCM.
typedef struct AudioOutputInfo {
    int32_t kind;  // 3
    int32_t sampleRate;
    int32_t channels;
    int32_t bitsPerSample;  // 16
    uint8_t* pcm;
    int32_t pcmLength;  // valid bytes at pcm
    int32_t pcmCapacity;  // one second of output
    int32_t reserved1C[7];
    int64_t timestamp;  // 100-ns units, joined to the previous block
    int64_t timestampCopy;
    int32_t duration;  // 100-ns units
    int32_t reserved4C;
} AudioOutputInfo;

// Returned by pfnFetch; kind tells which member describes the output.
typedef union OutputInfo {
    VideoOutputInfo video;
    AudioOutputInfo audio;
} OutputInfo;

typedef void* DecoderHandle;

typedef void(QEL_CALL* IdleEntry)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
typedef DecoderHandle(QEL_CALL* CreateEntry)(const StreamInfo* stream, const ExtraInfo* extra);
typedef int32_t(QEL_CALL* FeedEntry)(DecoderHandle decoder, const PacketInfo* packet);
typedef const OutputInfo*(QEL_CALL* FetchEntry)(DecoderHandle decoder);
typedef void(QEL_CALL* FlushEntry)(DecoderHandle decoder);
typedef void(QEL_CALL* DestroyEntry)(DecoderHandle decoder);

// One descriptor: a display name in 16-bit UTF-16LE units, the stream's
// four-character code, its kind and the entry points.
typedef struct DecoderInfo {
    char16_t name[128];
    uint32_t fourcc;
    int32_t kind;
    int32_t level;  // 3
    IdleEntry pfnIdle1;
    IdleEntry pfnIdle2;
    CreateEntry pfnCreate;
    FeedEntry pfnFeed;
    FetchEntry pfnFetch;
    FlushEntry pfnFlush;
    DestroyEntry pfnDestroy;
} DecoderInfo;

#pragma pack(pop)

QEL_LAYOUT_CHECK(sizeof(StreamInfo) == 512, "StreamInfo is 512 bytes");
QEL_LAYOUT_CHECK(offsetof(StreamInfo, fourcc) == 0x008, "StreamInfo layout");
QEL_LAYOUT_CHECK(offsetof(StreamInfo, bitRate) == 0x198, "StreamInfo layout");
QEL_LAYOUT_CHECK(offsetof(StreamInfo, width) == 0x1A0, "StreamInfo layout");
QEL_LAYOUT_CHECK(offsetof(StreamInfo, frameRate) == 0x1A8, "StreamInfo layout");
QEL_LAYOUT_CHECK(offsetof(StreamInfo, xPelsPerMeter) == 0x1B4, "StreamInfo layout");
QEL_LAYOUT_CHECK(offsetof(StreamInfo, compression) == 0x1BC, "StreamInfo layout");
QEL_LAYOUT_CHECK(offsetof(StreamInfo, bitCount) == 0x1C0, "StreamInfo layout");
QEL_LAYOUT_CHECK(offsetof(StreamInfo, sampleRate) == 0x1C8, "StreamInfo layout");
QEL_LAYOUT_CHECK(offsetof(StreamInfo, channels) == 0x1CC, "StreamInfo layout");
QEL_LAYOUT_CHECK(offsetof(StreamInfo, bitsPerSample) == 0x1D0, "StreamInfo layout");
QEL_LAYOUT_CHECK(offsetof(StreamInfo, blockAlign) == 0x1F8, "StreamInfo layout");
QEL_LAYOUT_CHECK(offsetof(StreamInfo, avgBytesPerSec) == 0x1FC, "StreamInfo layout");
QEL_LAYOUT_CHECK(sizeof(ExtraInfo) == 36 && offsetof(ExtraInfo, size) == 0x20, "ExtraInfo layout");
QEL_LAYOUT_CHECK(sizeof(PacketInfo) == 44, "PacketInfo is 44 bytes");
QEL_LAYOUT_CHECK(offsetof(PacketInfo, timestamp) == 0x10, "PacketInfo layout");
QEL_LAYOUT_CHECK(offsetof(PacketInfo, buffer) == 0x20, "PacketInfo layout");
QEL_LAYOUT_CHECK(offsetof(PacketInfo, length) == 0x24, "PacketInfo layout");
QEL_LAYOUT_CHECK(offsetof(PacketInfo, offset) == 0x28, "PacketInfo layout");
QEL_LAYOUT_CHECK(sizeof(OutputInfo) == 80, "OutputInfo is 80 bytes");
QEL_LAYOUT_CHECK(offsetof(VideoOutputInfo, planeY) == 0x0C, "OutputInfo layout");
QEL_LAYOUT_CHECK(offsetof(VideoOutputInfo, width) == 0x1C, "OutputInfo layout");
QEL_LAYOUT_CHECK(offsetof(VideoOutputInfo, strideV) == 0x2C, "OutputInfo layout");
QEL_LAYOUT_CHECK(offsetof(VideoOutputInfo, pictureFlag) == 0x34, "OutputInfo layout");
QEL_LAYOUT_CHECK(offsetof(VideoOutputInfo, timestamp) == 0x38, "OutputInfo layout");
QEL_LAYOUT_CHECK(offsetof(VideoOutputInfo, timestampCopy) == 0x40, "OutputInfo layout");
QEL_LAYOUT_CHECK(offsetof(AudioOutputInfo, pcm) == 0x10, "OutputInfo layout");
QEL_LAYOUT_CHECK(offsetof(AudioOutputInfo, pcmCapacity) == 0x18, "OutputInfo layout");
QEL_LAYOUT_CHECK(offsetof(AudioOutputInfo, timestamp) == 0x38, "OutputInfo layout");
QEL_LAYOUT_CHECK(offsetof(AudioOutputInfo, duration) == 0x48, "OutputInfo layout");
QEL_LAYOUT_CHECK(sizeof(DecoderInfo) == 296, "DecoderInfo is 296 bytes");
QEL_LAYOUT_CHECK(offsetof(DecoderInfo, fourcc) == 0x100, "DecoderInfo layout");
QEL_LAYOUT_CHECK(offsetof(DecoderInfo, level) == 0x108, "DecoderInfo layout");
QEL_LAYOUT_CHECK(offsetof(DecoderInfo, pfnIdle1) == 0x10C, "DecoderInfo layout");
QEL_LAYOUT_CHECK(offsetof(DecoderInfo, pfnCreate) == 0x114, "DecoderInfo layout");
QEL_LAYOUT_CHECK(offsetof(DecoderInfo, pfnDestroy) == 0x124, "DecoderInfo layout");

enum { kDecoderInfoCount = 23 };  // 22 descriptors and the all-zero end record

// The plug-in's single export, looked up by name (or as ordinal 1 on Windows).
typedef const DecoderInfo* (*GetDecoderInfoArrayEntry)(void);
#define QEL_GET_DECODER_INFO_ARRAY_NAME "GetDecoderInfoArray"
