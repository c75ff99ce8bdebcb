// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/decoders/output_types.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "platform/com/picture_sizes.h"
#include "platform/decoders/picture_limits.h"

namespace decoders {
namespace {

// Builds and checks a decoder's uncompressed output types from one table, whose row index is also
// the bit number in a PictureTypeSet. Offering walks the table and fills a type in from a row;
// accepting finds the row by subtype and compares the caller's fields with it. Both take the
// announced size from the same function, so the layout fields of an offered type agree with what
// the check expects. The PCM pair works the same way with a single 16-bit format.
struct PictureType {
    PictureLayout layout;
    std::string_view name;  // as listed in QEL_VIDEO_OUTPUTS
    GUID subtype;
    WORD bitCount;
    DWORD compression;
};

// In the order the platform's video decoder objects offer them (they also
// offer NV11 and RGB8, which are not written here). IYUV and I420 are two
// names of one layout.
constexpr PictureType kPictureTypes[] = {
    {PictureLayout::Nv12, "nv12", MEDIASUBTYPE_NV12, 12, MakeFourCC("NV12")},
    {PictureLayout::Yv12, "yv12", MEDIASUBTYPE_YV12, 12, MakeFourCC("YV12")},
    {PictureLayout::I420, "iyuv", MEDIASUBTYPE_IYUV, 12, MakeFourCC("IYUV")},
    {PictureLayout::I420, "i420", MEDIASUBTYPE_I420, 12, MakeFourCC("I420")},
    {PictureLayout::Yuy2, "yuy2", MEDIASUBTYPE_YUY2, 16, MakeFourCC("YUY2")},
    {PictureLayout::Uyvy, "uyvy", MEDIASUBTYPE_UYVY, 16, MakeFourCC("UYVY")},
    {PictureLayout::Yvyu, "yvyu", MEDIASUBTYPE_YVYU, 16, MakeFourCC("YVYU")},
    {PictureLayout::Rgb32, "rgb32", MEDIASUBTYPE_RGB32, 32, BI_RGB},
    {PictureLayout::Rgb24, "rgb24", MEDIASUBTYPE_RGB24, 24, BI_RGB},
    {PictureLayout::Rgb565, "rgb565", MEDIASUBTYPE_RGB565, 16, BI_BITFIELDS},
    {PictureLayout::Rgb555, "rgb555", MEDIASUBTYPE_RGB555, 16, BI_RGB},
};

// The shift binds tighter than the mask, so this reads bit tableIndex: types 0x102 offers rows 1
// and 8 and no others.
bool Offers(PictureTypeSet set, std::size_t tableIndex) { return (set.types >> tableIndex & 1) != 0; }

// A name must equal a whole entry exactly, case and spaces included. For "yv12,yuy2" the first
// comma is at 4, so five characters are dropped and "yuy2" is compared next.
bool Listed(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // In the last entry comma is npos and substr takes all that remains, so that entry is
        // compared before the loop ends.
        if (list.substr(0, comma) == name) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

bool IsPacked422(PictureLayout layout) {
    return layout == PictureLayout::Yuy2 || layout == PictureLayout::Uyvy || layout == PictureLayout::Yvyu;
}

std::optional<VIDEOINFOHEADER> ReadVideoInfo(const DMO_MEDIA_TYPE& type) {
    if (type.majortype != MEDIATYPE_Video || type.formattype != FORMAT_VideoInfo) return std::nullopt;
    if (type.pbFormat == nullptr || type.cbFormat < sizeof(VIDEOINFOHEADER)) return std::nullopt;
    VIDEOINFOHEADER header;
    // Copying the header out avoids relying on the alignment of the caller's byte block. A longer
    // block is accepted and its bytes past the header are ignored.
    std::memcpy(&header, type.pbFormat, sizeof(header));
    return header;
}

}  // namespace

std::int64_t AnnouncedPictureSize(PictureLayout layout, std::int64_t width, std::int64_t height) {
    switch (layout) {
        case PictureLayout::Nv12:
        case PictureLayout::Yv12:
        case PictureLayout::I420: return picture_sizes::Planar420SampleSize(width, height);
        case PictureLayout::Yuy2:
        case PictureLayout::Uyvy:
        case PictureLayout::Yvyu: return picture_sizes::Packed422SampleSize(width, height);
        case PictureLayout::Rgb32: return picture_sizes::BitmapStride(32, width) * height;
        case PictureLayout::Rgb24: return picture_sizes::BitmapStride(24, width) * height;
        case PictureLayout::Rgb565:
        case PictureLayout::Rgb555: return picture_sizes::BitmapStride(16, width) * height;
    }
    // Reached only by a value outside the enum. A new layout needs its own case above, or its size
    // would come out as 0.
    return 0;
}

std::int64_t WrittenPictureSize(PictureLayout layout, std::int64_t width, std::int64_t height) {
    // Only the packed 4:2:2 layouts are written with a row length of their own; the other layouts
    // take exactly the announced size.
    if (IsPacked422(layout)) return picture_sizes::Packed422Stride(width) * height;
    return AnnouncedPictureSize(layout, width, height);
}

PictureTypeSet PictureTypeSet::FromEnvironment() {
    static_assert(std::size(kPictureTypes) <= 32, "one bit a type");
    const char* list = std::getenv("QEL_VIDEO_OUTPUTS");
    PictureTypeSet set;
    for (std::size_t i = 0; i < std::size(kPictureTypes); ++i) {
        // The null test must come first, since a string_view cannot be built from a null pointer.
        // The list "yv12,rgb24" sets bits 1 and 8, giving 0x102; a list that matches no name
        // leaves 0, and then no picture type is offered or accepted.
        if (list == nullptr || Listed(list, kPictureTypes[i].name)) set.types |= 1u << i;
    }
    return set;
}

std::optional<PictureOutput> AcceptPictureOutput(const DMO_MEDIA_TYPE& type, PictureTypeSet offered) {
    const std::optional<VIDEOINFOHEADER> header = ReadVideoInfo(type);
    if (!header) return std::nullopt;
    const BITMAPINFOHEADER& bitmap = header->bmiHeader;
    if (!IsPictureDimension(bitmap.biWidth) || !IsPictureDimension(bitmap.biHeight)) return std::nullopt;
    for (std::size_t i = 0; i < std::size(kPictureTypes); ++i) {
        const PictureType& candidate = kPictureTypes[i];
        if (type.subtype != candidate.subtype) continue;
        const std::int64_t size = AnnouncedPictureSize(candidate.layout, bitmap.biWidth, bitmap.biHeight);
        // The comparison is made in 64 bits, so a size too large for the 32-bit fields cannot wrap
        // into a match. The rectangles, frame time and biPlanes are not compared, so a caller may
        // change them.
        const bool matches = bitmap.biBitCount == candidate.bitCount && bitmap.biCompression == candidate.compression &&
                             bitmap.biSizeImage == size && type.lSampleSize == size;
        // The subtype alone picks the row, and a mismatch there ends the search. IYUV and I420
        // share a layout, yet each needs its own biCompression and its own bit in offered.
        if (!matches || !Offers(offered, i)) return std::nullopt;
        // Matching the announced size does not bound the written one, which can be larger for
        // packed 4:2:2, so it gets its own limit.
        if (WrittenPictureSize(candidate.layout, bitmap.biWidth, bitmap.biHeight) > INT32_MAX) return std::nullopt;
        return PictureOutput{candidate.layout, bitmap.biWidth, bitmap.biHeight};
    }
    return std::nullopt;
}

bool AcceptPcmOutput(const DMO_MEDIA_TYPE& type, std::int32_t sampleRate, std::int32_t channels) {
    if (type.majortype != MEDIATYPE_Audio || type.subtype != MEDIASUBTYPE_PCM) return false;
    if (type.formattype != FORMAT_WaveFormatEx || type.pbFormat == nullptr || type.cbFormat < sizeof(WAVEFORMATEX))
        return false;
    WAVEFORMATEX format;
    std::memcpy(&format, type.pbFormat, sizeof(format));
    // Kept in 64 bits so that the byte rate below cannot wrap into a match. Two channels at 48000
    // Hz require nBlockAlign 4 and nAvgBytesPerSec 192000.
    const std::int64_t blockAlign = static_cast<std::int64_t>(channels) * 2;
    return format.wFormatTag == WAVE_FORMAT_PCM && format.nChannels == channels &&
           format.nSamplesPerSec == static_cast<DWORD>(sampleRate) && format.wBitsPerSample == 16 &&
           format.nBlockAlign == blockAlign && format.nAvgBytesPerSec == blockAlign * sampleRate;
}

bool WrittenPictureSubtype(std::size_t index, GUID& subtype) {
    if (index >= std::size(kPictureTypes)) return false;
    subtype = kPictureTypes[index].subtype;
    return true;
}

bool OfferedPictureType(PictureTypeSet offered, std::size_t index, std::int32_t width, std::int32_t height, REFERENCE_TIME timePerFrame,
                        DMO_MEDIA_TYPE& type, VIDEOINFOHEADER& format) {
    const PictureType* chosen = nullptr;
    for (std::size_t i = 0; i < std::size(kPictureTypes) && chosen == nullptr; ++i) {
        // index counts down on offered rows only, because the && skips the decrement for the rest.
        // With bits 1 and 8 set, index 1 drops to 0 at row 1 and row 8 is chosen. The loop then
        // stops before the wrapped index is used again.
        if (Offers(offered, i) && index-- == 0) chosen = &kPictureTypes[i];
    }
    if (chosen == nullptr) return false;
    const DWORD size = static_cast<DWORD>(AnnouncedPictureSize(chosen->layout, width, height));
    format = VIDEOINFOHEADER{};
    format.rcSource = format.rcTarget = {0, 0, width, height};
    format.AvgTimePerFrame = timePerFrame;
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = chosen->bitCount;
    format.bmiHeader.biCompression = chosen->compression;
    format.bmiHeader.biSizeImage = size;
    type = DMO_MEDIA_TYPE{};
    type.majortype = MEDIATYPE_Video;
    type.subtype = chosen->subtype;
    type.bFixedSizeSamples = 1;
    type.lSampleSize = size;
    type.formattype = FORMAT_VideoInfo;
    // pbFormat stays null here: the block is the separate format argument, and HandOutMediaType
    // copies cbFormat bytes from it, so this must be the size of that struct.
    type.cbFormat = sizeof(VIDEOINFOHEADER);
    return true;
}

void OfferedPcmType(std::int32_t sampleRate, std::int32_t channels, DMO_MEDIA_TYPE& type, WAVEFORMATEX& format) {
    format = WAVEFORMATEX{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.nBlockAlign = static_cast<WORD>(channels * 2);
    // These must be the values AcceptPcmOutput expects: six channels give nBlockAlign 12 and, at
    // 48000 Hz, 576000 bytes per second.
    format.nAvgBytesPerSec = static_cast<DWORD>(sampleRate) * format.nBlockAlign;
    format.wBitsPerSample = 16;
    type = DMO_MEDIA_TYPE{};
    type.majortype = MEDIATYPE_Audio;
    type.subtype = MEDIASUBTYPE_PCM;
    type.bFixedSizeSamples = 1;
    // One sample frame across all channels. AcceptPcmOutput does not compare this field, so a
    // caller may return another value.
    type.lSampleSize = format.nBlockAlign;
    type.formattype = FORMAT_WaveFormatEx;
    type.cbFormat = sizeof(WAVEFORMATEX);
}

}  // namespace decoders
