// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/decoders/input_format.h"

#include <cstddef>
#include <cstring>

#include "platform/com/media_types.h"
#include "platform/decoders/picture_limits.h"

namespace decoders {
namespace {

// Far beyond any real stream's codec-private data; keeps sizes in int range.
constexpr std::size_t kMaxCodecPrivate = 1 << 20;

// Rebuilds the GUID from its first field and compares the whole, so a subtype that merely shares
// Data1 with a base subtype is refused.
bool IsBaseSubtype(const GUID& subtype) { return subtype == MakeBaseSubtype(subtype.Data1); }

template <typename Header>
std::optional<Header> ReadHeader(const DMO_MEDIA_TYPE& type) {
    // Success also proves that cbFormat covers the header, which the callers' subtractions from
    // cbFormat depend on.
    if (type.pbFormat == nullptr || type.cbFormat < sizeof(Header)) return std::nullopt;
    Header header;
    // Copied out because pbFormat is a plain byte pointer with no promised alignment for Header.
    std::memcpy(&header, type.pbFormat, sizeof(Header));
    return header;
}

bool ReadCodecPrivate(const DMO_MEDIA_TYPE& type, std::size_t offset, std::size_t size, InputFormat& format) {
    // Compares with the bytes left, since offset + size could wrap. The offset must not exceed
    // cbFormat, as ReadHeader has ensured. With an 18-byte WAVEFORMATEX in a 22-byte block, a size
    // of 4 passes and 5 fails.
    if (size > type.cbFormat - offset || size > kMaxCodecPrivate) return false;
    format.codecPrivate.assign(type.pbFormat + offset, type.pbFormat + offset + size);
    return true;
}

std::optional<InputFormat> ReadVideo(const DMO_MEDIA_TYPE& type) {
    const std::optional<VIDEOINFOHEADER> header = ReadHeader<VIDEOINFOHEADER>(type);
    if (!header || !IsBaseSubtype(type.subtype)) return std::nullopt;
    const BITMAPINFOHEADER& bitmap = header->bmiHeader;
    // The bitmap header must lie inside the block; a negative height (a
    // top-down picture) decodes the same.
    const std::size_t bitmapRoom = type.cbFormat - offsetof(VIDEOINFOHEADER, bmiHeader);
    if (bitmap.biSize < sizeof(BITMAPINFOHEADER) || bitmap.biSize > bitmapRoom) return std::nullopt;
    // Widened before negating: INT32_MIN has no positive 32-bit counterpart, but here becomes
    // 2147483648 and fails the dimension check.
    const std::int64_t height = bitmap.biHeight < 0 ? -std::int64_t{bitmap.biHeight} : bitmap.biHeight;
    if (!IsPictureDimension(bitmap.biWidth) || !IsPictureDimension(height)) return std::nullopt;
    InputFormat format;
    format.kind = MediaKind::Video;
    format.codeOrTag = type.subtype.Data1;
    format.bitRate = header->dwBitRate;
    format.timePerFrame = header->AvgTimePerFrame;
    format.width = bitmap.biWidth;
    format.height = static_cast<std::int32_t>(height);
    format.bitCount = bitmap.biBitCount;
    // The codec-private bytes are all that follows the header, whatever
    // biSize says.
    if (!ReadCodecPrivate(type, sizeof(VIDEOINFOHEADER), type.cbFormat - sizeof(VIDEOINFOHEADER), format))
        return std::nullopt;
    return format;
}

std::optional<InputFormat> ReadAudio(const DMO_MEDIA_TYPE& type) {
    const std::optional<WAVEFORMATEX> header = ReadHeader<WAVEFORMATEX>(type);
    // The tag is stated twice, in the subtype and in the header, and both must agree.
    if (!header || type.subtype != MakeBaseSubtype(header->wFormatTag)) return std::nullopt;
    // The upper bound keeps the cast to int32_t below from turning negative; CLibavMediaObject
    // later divides by a sample frame size computed from the channel count.
    if (header->nChannels == 0 || header->nSamplesPerSec == 0 || header->nSamplesPerSec > INT32_MAX)
        return std::nullopt;
    InputFormat format;
    format.kind = MediaKind::Audio;
    format.codeOrTag = header->wFormatTag;
    // Widened first, as eight times a large 32-bit byte rate would wrap; 16000 bytes per second
    // become 128000 bits.
    format.bitRate = static_cast<std::int64_t>(header->nAvgBytesPerSec) * 8;
    format.sampleRate = static_cast<std::int32_t>(header->nSamplesPerSec);
    format.channels = header->nChannels;
    format.blockAlign = header->nBlockAlign;
    format.bitsPerSample = header->wBitsPerSample;
    // Unlike video, the header states its own size, so bytes beyond cbSize are ignored.
    if (!ReadCodecPrivate(type, sizeof(WAVEFORMATEX), header->cbSize, format)) return std::nullopt;
    return format;
}

}  // namespace

std::optional<InputFormat> ReadInputFormat(const DMO_MEDIA_TYPE& type) {
    if (type.majortype == MEDIATYPE_Video && type.formattype == FORMAT_VideoInfo) return ReadVideo(type);
    if (type.majortype == MEDIATYPE_Audio && type.formattype == FORMAT_WaveFormatEx) return ReadAudio(type);
    return std::nullopt;
}

}  // namespace decoders
