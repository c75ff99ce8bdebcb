// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Media format structures and GUIDs of the media-object platform, laid out
// exactly as the platform publishes them for a 32-bit process.
#pragma once

#include <cstddef>

#include "com_base.h"

// These structures and GUIDs describe the formats that a DMO_MEDIA_TYPE carries. Its majortype and
// subtype come from the MEDIATYPE and MEDIASUBTYPE constants, and its formattype, FORMAT_VideoInfo
// or FORMAT_WaveFormatEx, says whether pbFormat points to a VIDEOINFOHEADER or a WAVEFORMATEX. The
// subtypes are computed at compile time from four-character codes or wave format tags, so such a
// code can be read back from the GUID's first field. Static assertions stop the build if a
// structure's size or a checked offset changes.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // Signed because the sign carries meaning: for RGB, a positive height is a bottom-up picture
    // and a negative one is top-down. Take the absolute value before working out sizes.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    // Holds BI_RGB, BI_BITFIELDS or a four-character code as MakeFourCC builds it.
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes");

struct VIDEOINFOHEADER {
    RECT rcSource;
    RECT rcTarget;
    DWORD dwBitRate;
    DWORD dwBitErrorRate;
    // Frame duration in 100-ns units: 25 frames a second is 400,000. It sits at offset 40, a
    // multiple of 8, so no padding appears whether 64-bit fields align to 4 or to 8.
    REFERENCE_TIME AvgTimePerFrame;
    BITMAPINFOHEADER bmiHeader;
};
static_assert(sizeof(VIDEOINFOHEADER) == 88, "VIDEOINFOHEADER is 88 bytes");
static_assert(offsetof(VIDEOINFOHEADER, dwBitRate) == 32, "VIDEOINFOHEADER layout");
static_assert(offsetof(VIDEOINFOHEADER, AvgTimePerFrame) == 40, "VIDEOINFOHEADER layout");
static_assert(offsetof(VIDEOINFOHEADER, bmiHeader) == 48, "VIDEOINFOHEADER layout");

// 18 bytes with no tail padding: the codec-private bytes follow at once.
#pragma pack(push, 2)
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    // Counts only the codec-private bytes after the structure, so the whole format block is 18 +
    // cbSize bytes; with 10 private bytes it is 28.
    WORD cbSize;
};
#pragma pack(pop)
// Without the packing, the DWORD fields would round the size up to 20 and code that steps past the
// structure would start two bytes late in the private data.
static_assert(sizeof(WAVEFORMATEX) == 18, "WAVEFORMATEX is 18 bytes");
static_assert(offsetof(WAVEFORMATEX, nAvgBytesPerSec) == 8, "WAVEFORMATEX layout");
static_assert(offsetof(WAVEFORMATEX, cbSize) == 16, "WAVEFORMATEX layout");

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr WORD WAVE_FORMAT_PCM = 1;

// Four-character code: the characters in reading order in bytes 0 to 3.
constexpr std::uint32_t MakeFourCC(const char (&code)[5]) {
    // Going through uint8_t keeps a character above 0x7F from sign-extending over the other bytes,
    // and widening before the shift keeps the top byte out of the sign bit of an int. "NV12"
    // (0x4E, 0x56, 0x31, 0x32) gives 0x3231564E.
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[0])) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[3])) << 24;
}

// Subtypes made from a four-character code or a wave format tag.
constexpr GUID MakeBaseSubtype(std::uint32_t codeOrTag) {
    // Only Data1 varies: PCM, tag 1, becomes 00000001-0000-0010-8000-00AA00389B71.
    return {codeOrTag, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}

inline constexpr GUID MEDIATYPE_Video = MakeBaseSubtype(MakeFourCC("vids"));
inline constexpr GUID MEDIATYPE_Audio = MakeBaseSubtype(MakeFourCC("auds"));
inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr GUID MEDIASUBTYPE_NV12 = MakeBaseSubtype(MakeFourCC("NV12"));
inline constexpr GUID MEDIASUBTYPE_YV12 = MakeBaseSubtype(MakeFourCC("YV12"));
// IYUV and I420 name the same plane layout under different GUIDs, so code that accepts one must
// compare with the other separately.
inline constexpr GUID MEDIASUBTYPE_IYUV = MakeBaseSubtype(MakeFourCC("IYUV"));
inline constexpr GUID MEDIASUBTYPE_I420 = MakeBaseSubtype(MakeFourCC("I420"));
inline constexpr GUID MEDIASUBTYPE_YUY2 = MakeBaseSubtype(MakeFourCC("YUY2"));
inline constexpr GUID MEDIASUBTYPE_UYVY = MakeBaseSubtype(MakeFourCC("UYVY"));
inline constexpr GUID MEDIASUBTYPE_YVYU = MakeBaseSubtype(MakeFourCC("YVYU"));
inline constexpr GUID MEDIASUBTYPE_PCM = MakeBaseSubtype(WAVE_FORMAT_PCM);
// The uncompressed RGB subtypes differ only in Data1.
constexpr GUID MakeRgbSubtype(std::uint32_t data1) {
    return {data1, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
}
inline constexpr GUID MEDIASUBTYPE_RGB565 = MakeRgbSubtype(0xE436EB7B);
inline constexpr GUID MEDIASUBTYPE_RGB555 = MakeRgbSubtype(0xE436EB7C);
inline constexpr GUID MEDIASUBTYPE_RGB24 = MakeRgbSubtype(0xE436EB7D);
inline constexpr GUID MEDIASUBTYPE_RGB32 = MakeRgbSubtype(0xE436EB7E);
inline constexpr GUID FORMAT_VideoInfo = {0x05589F80, 0xC356, 0x11CE, {0xBF, 0x01, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}};
inline constexpr GUID FORMAT_WaveFormatEx = {0x05589F81, 0xC356, 0x11CE, {0xBF, 0x01, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}};
