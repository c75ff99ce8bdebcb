// The records a host exchanges with the qelWMSDK plug-in, and its calling
// contract. A host includes this header alone; it depends on nothing else.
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

#include <cstddef>
#include <cstdint>

#if defined(_MSC_VER) && defined(_M_IX86)
#define QEL_CALL __stdcall
#elif defined(__i386__)
#define QEL_CALL __attribute__((stdcall))
#else
#error "the plug-in's records are laid out for a 32-bit x86 process"
#endif

static_assert(sizeof(void*) == 4, "the plug-in's records are laid out for a 32-bit process");

enum StreamKind : std::int32_t { kStreamKindVideo = 2, kStreamKindAudio = 3 };

#pragma pack(push, 4)

// Describes one stream to pfnCreate. Only the named fields are read; kind 2
// selects video, any other value audio.
struct StreamInfo {
    std::int32_t kind;
    std::uint8_t reserved004[4];
    std::uint32_t fourcc;
    std::uint8_t reserved00C[0x198 - 0x00C];
    std::int32_t bitRate;
    std::uint8_t reserved19C[4];
    std::int32_t width;
    std::int32_t height;
    double frameRate;
    std::uint8_t reserved1B0[4];
    std::int32_t xPelsPerMeter;
    std::int32_t yPelsPerMeter;
    std::uint32_t compression;
    std::uint16_t bitCount;
    std::uint8_t reserved1C2[6];
    std::int32_t sampleRate;
    std::int32_t channels;
    std::uint16_t bitsPerSample;
    std::uint8_t reserved1D2[0x1F8 - 0x1D2];
    std::uint16_t blockAlign;
    std::uint8_t reserved1FA[2];
    std::int32_t avgBytesPerSec;
};

// Codec-private bytes of a stream; a null ExtraInfo means none.
struct ExtraInfo {
    const std::uint8_t* data;
    std::uint8_t reserved04[0x20 - 0x04];
    std::int32_t size;
};

// One compressed packet: the payload is buffer[offset .. length).
struct PacketInfo {
    std::uint8_t reserved00[0x10];
    std::int64_t timestamp;  // 100-ns units
    std::uint8_t reserved18[8];
    const std::uint8_t* buffer;
    std::int32_t length;
    std::int32_t offset;
};

// A decoded picture: three planes at 4:2:0. Cr follows luma in memory and Cb
// follows Cr (YV12 order); strides are |width| and (|width| + 1) / 2.
struct VideoOutputInfo {
    std::int32_t kind;  // 2
    std::int32_t videoCodeA;  // 1
    std::int32_t videoCodeB;  // 2
    std::uint8_t* planeY;
    std::uint8_t* planeU;  // Cb
    std::uint8_t* planeV;  // Cr
    std::int32_t reserved18;
    std::int32_t width;  // as given in StreamInfo, sign kept
    std::int32_t height;
    std::int32_t strideY;
    std::int32_t strideU;
    std::int32_t strideV;
    std::int32_t reserved30;
    std::int32_t pictureFlag;  // 1 once a picture was delivered
    std::int64_t timestamp;  // 100-ns units, -1 when absent
    std::int64_t timestampCopy;
    std::int32_t reserved48;
    std::int32_t reserved4C;
};

// A block of interleaved signed 16-bit little-endian PCM.
struct AudioOutputInfo {
    std::int32_t kind;  // 3
    std::int32_t sampleRate;
    std::int32_t channels;
    std::int32_t bitsPerSample;  // 16
    std::uint8_t* pcm;
    std::int32_t pcmLength;  // valid bytes at pcm
    std::int32_t pcmCapacity;  // one second of output
    std::int32_t reserved1C[7];
    std::int64_t timestamp;  // 100-ns units, joined to the previous block
    std::int64_t timestampCopy;
    std::int32_t duration;  // 100-ns units
    std::int32_t reserved4C;
};

// Returned by pfnFetch; kind tells which member describes the output.
union OutputInfo {
    VideoOutputInfo video;
    AudioOutputInfo audio;
};

using DecoderHandle = void*;

using IdleEntry = void(QEL_CALL*)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
using CreateEntry = DecoderHandle(QEL_CALL*)(const StreamInfo* stream, const ExtraInfo* extra);
using FeedEntry = std::int32_t(QEL_CALL*)(DecoderHandle decoder, const PacketInfo* packet);
using FetchEntry = const OutputInfo*(QEL_CALL*)(DecoderHandle decoder);
using FlushEntry = void(QEL_CALL*)(DecoderHandle decoder);
using DestroyEntry = void(QEL_CALL*)(DecoderHandle decoder);

// One descriptor: a display name in 16-bit UTF-16LE units, the stream's
// four-character code, its kind and the entry points.
struct DecoderInfo {
    char16_t name[128];
    std::uint32_t fourcc;
    std::int32_t kind;
    std::int32_t level;  // 3
    IdleEntry pfnIdle1;
    IdleEntry pfnIdle2;
    CreateEntry pfnCreate;
    FeedEntry pfnFeed;
    FetchEntry pfnFetch;
    FlushEntry pfnFlush;
    DestroyEntry pfnDestroy;
};

#pragma pack(pop)

static_assert(sizeof(StreamInfo) == 512, "StreamInfo is 512 bytes");
static_assert(offsetof(StreamInfo, fourcc) == 0x008, "StreamInfo layout");
static_assert(offsetof(StreamInfo, bitRate) == 0x198, "StreamInfo layout");
static_assert(offsetof(StreamInfo, width) == 0x1A0, "StreamInfo layout");
static_assert(offsetof(StreamInfo, frameRate) == 0x1A8, "StreamInfo layout");
static_assert(offsetof(StreamInfo, xPelsPerMeter) == 0x1B4, "StreamInfo layout");
static_assert(offsetof(StreamInfo, compression) == 0x1BC, "StreamInfo layout");
static_assert(offsetof(StreamInfo, bitCount) == 0x1C0, "StreamInfo layout");
static_assert(offsetof(StreamInfo, sampleRate) == 0x1C8, "StreamInfo layout");
static_assert(offsetof(StreamInfo, channels) == 0x1CC, "StreamInfo layout");
static_assert(offsetof(StreamInfo, bitsPerSample) == 0x1D0, "StreamInfo layout");
static_assert(offsetof(StreamInfo, blockAlign) == 0x1F8, "StreamInfo layout");
static_assert(offsetof(StreamInfo, avgBytesPerSec) == 0x1FC, "StreamInfo layout");
static_assert(sizeof(ExtraInfo) == 36 && offsetof(ExtraInfo, size) == 0x20, "ExtraInfo layout");
static_assert(sizeof(PacketInfo) == 44, "PacketInfo is 44 bytes");
static_assert(offsetof(PacketInfo, timestamp) == 0x10, "PacketInfo layout");
static_assert(offsetof(PacketInfo, buffer) == 0x20, "PacketInfo layout");
static_assert(offsetof(PacketInfo, length) == 0x24, "PacketInfo layout");
static_assert(offsetof(PacketInfo, offset) == 0x28, "PacketInfo layout");
static_assert(sizeof(OutputInfo) == 80, "OutputInfo is 80 bytes");
static_assert(offsetof(VideoOutputInfo, planeY) == 0x0C, "OutputInfo layout");
static_assert(offsetof(VideoOutputInfo, width) == 0x1C, "OutputInfo layout");
static_assert(offsetof(VideoOutputInfo, strideV) == 0x2C, "OutputInfo layout");
static_assert(offsetof(VideoOutputInfo, pictureFlag) == 0x34, "OutputInfo layout");
static_assert(offsetof(VideoOutputInfo, timestamp) == 0x38, "OutputInfo layout");
static_assert(offsetof(VideoOutputInfo, timestampCopy) == 0x40, "OutputInfo layout");
static_assert(offsetof(AudioOutputInfo, pcm) == 0x10, "OutputInfo layout");
static_assert(offsetof(AudioOutputInfo, pcmCapacity) == 0x18, "OutputInfo layout");
static_assert(offsetof(AudioOutputInfo, timestamp) == 0x38, "OutputInfo layout");
static_assert(offsetof(AudioOutputInfo, duration) == 0x48, "OutputInfo layout");
static_assert(sizeof(DecoderInfo) == 296, "DecoderInfo is 296 bytes");
static_assert(offsetof(DecoderInfo, fourcc) == 0x100, "DecoderInfo layout");
static_assert(offsetof(DecoderInfo, level) == 0x108, "DecoderInfo layout");
static_assert(offsetof(DecoderInfo, pfnIdle1) == 0x10C, "DecoderInfo layout");
static_assert(offsetof(DecoderInfo, pfnCreate) == 0x114, "DecoderInfo layout");
static_assert(offsetof(DecoderInfo, pfnDestroy) == 0x124, "DecoderInfo layout");

inline constexpr int kDecoderInfoCount = 23;  // 22 descriptors and the all-zero end record

// The plug-in's single export, looked up by name (or as ordinal 1 on Windows).
using GetDecoderInfoArrayEntry = const DecoderInfo* (*)(void);
inline constexpr const char kGetDecoderInfoArrayName[] = "GetDecoderInfoArray";
