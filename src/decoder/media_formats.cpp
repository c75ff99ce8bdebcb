// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/decoder/media_formats.h"

#include <cmath>

#include "platform/com/time_units.h"
#include "src/decoder/storage_sizes.h"

namespace media_formats {

// Translates the host's stream description into the format headers and media types given to a
// decoder object. The header functions return plain values; the caller copies them into an
// allocated block, appends codec-private bytes for input, and passes that block to the matching
// media type function, which stores the pointer without copying. The video output header and type
// are deliberately incomplete: the caller fills in subtype, sizes, bit count and compression from
// one of the candidates listed at the end.
REFERENCE_TIME FrameDuration(double frameRate) {
    // Written as a negated comparison so that NaN, for which every comparison is false, also gives
    // 0.
    if (!(frameRate > 0.0) || !std::isfinite(frameRate)) return 0;
    // The x87 unit may hold the quotient with extra precision; storing it
    // rounds it to double, so the truncation below sees the double quotient.
    const volatile double quotient = static_cast<double>(kTimeUnitsPerSecond) / frameRate;
    // The bound is 2^31, past which the cast would be undefined. A rate of 25 gives 400,000, while
    // 0.004 gives 2,500,000,000 and so 0; an infinite quotient from a tiny rate fails here too.
    if (!(quotient < 2147483648.0)) return 0;
    return static_cast<std::int32_t>(quotient);
}

VIDEOINFOHEADER VideoInputFormatHeader(const StreamInfo& stream, std::int32_t extraSize) {
    VIDEOINFOHEADER format{};
    format.rcSource = {0, 0, stream.width, stream.height};
    format.rcTarget = format.rcSource;
    format.dwBitRate = static_cast<DWORD>(stream.bitRate);
    format.AvgTimePerFrame = FrameDuration(stream.frameRate);
    BITMAPINFOHEADER& bitmap = format.bmiHeader;
    // The bitmap header comes last in VIDEOINFOHEADER, so the codec-private bytes follow it
    // directly and are counted in its size: 4 extra bytes give 40 + 4 = 44.
    bitmap.biSize = static_cast<DWORD>(sizeof(BITMAPINFOHEADER) + extraSize);
    bitmap.biWidth = stream.width;
    // The sign is kept, here and in the rectangles; only the plane storage works with magnitudes.
    bitmap.biHeight = stream.height;
    bitmap.biPlanes = 1;
    bitmap.biBitCount = stream.bitCount;
    bitmap.biCompression = stream.compression;
    bitmap.biXPelsPerMeter = stream.xPelsPerMeter;
    bitmap.biYPelsPerMeter = stream.yPelsPerMeter;
    return format;
}

VIDEOINFOHEADER VideoOutputFormatHeader(const StreamInfo& stream) {
    // Zeroing matters here: bit count, compression and image size stay 0 until a candidate's
    // values are written over them.
    VIDEOINFOHEADER format{};
    format.rcSource = {0, 0, stream.width, stream.height};
    format.rcTarget = format.rcSource;
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = stream.width;
    format.bmiHeader.biHeight = stream.height;
    format.bmiHeader.biPlanes = 1;
    return format;
}

WAVEFORMATEX AudioInputFormatHeader(const StreamInfo& stream, WORD formatTag, std::int32_t extraSize) {
    WAVEFORMATEX format{};
    format.wFormatTag = formatTag;
    format.nChannels = static_cast<WORD>(stream.channels);
    format.nSamplesPerSec = static_cast<DWORD>(stream.sampleRate);
    format.nAvgBytesPerSec = static_cast<DWORD>(stream.avgBytesPerSec);
    format.nBlockAlign = stream.blockAlign;
    format.wBitsPerSample = stream.bitsPerSample;
    // Counts only the bytes behind the header, unlike biSize in the video block, which includes
    // the header itself.
    format.cbSize = static_cast<WORD>(extraSize);
    return format;
}

WAVEFORMATEX AudioOutputFormatHeader(const StreamInfo& stream) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(stream.channels);
    format.nSamplesPerSec = static_cast<DWORD>(stream.sampleRate);
    // The set-up has checked that one second of PCM fits in 32 bits.
    format.nAvgBytesPerSec = static_cast<DWORD>(storage_sizes::PcmSecond(stream.sampleRate, stream.channels));
    // One block is one 16-bit sample per channel, so stereo gives 4. The product is taken in 64
    // bits so that doubling cannot overflow before the value is narrowed.
    format.nBlockAlign = static_cast<WORD>(static_cast<std::int64_t>(stream.channels) * 2);
    format.wBitsPerSample = 16;
    return format;
}

namespace {

// Compressed input: samples of varying size, with temporal compression.
DMO_MEDIA_TYPE CompressedInput(const GUID& major, const GUID& subtype, const GUID& formatType, BYTE* formatBlock,
                               ULONG formatSize) {
    // With bFixedSizeSamples at 0, lSampleSize carries no size. The format block must stay
    // allocated as long as the type refers to it.
    return {.majortype = major, .subtype = subtype, .bFixedSizeSamples = 0, .bTemporalCompression = 1,
            .lSampleSize = 0, .formattype = formatType, .pUnk = nullptr,
            .cbFormat = formatSize, .pbFormat = formatBlock};
}

}  // namespace

DMO_MEDIA_TYPE VideoInputMediaType(const GUID& subtype, BYTE* formatBlock, ULONG formatSize) {
    return CompressedInput(MEDIATYPE_Video, subtype, FORMAT_VideoInfo, formatBlock, formatSize);
}

DMO_MEDIA_TYPE AudioInputMediaType(const GUID& subtype, BYTE* formatBlock, ULONG formatSize) {
    return CompressedInput(MEDIATYPE_Audio, subtype, FORMAT_WaveFormatEx, formatBlock, formatSize);
}

// The subtype and the sample size are the candidate's, set while negotiating.
DMO_MEDIA_TYPE VideoOutputMediaType(BYTE* formatBlock) {
    // cbFormat is the bare header, because an output block has no codec-private bytes behind it.
    return {.majortype = MEDIATYPE_Video, .subtype = GUID{}, .bFixedSizeSamples = 1, .bTemporalCompression = 0,
            .lSampleSize = 0, .formattype = FORMAT_VideoInfo, .pUnk = nullptr,
            .cbFormat = sizeof(VIDEOINFOHEADER), .pbFormat = formatBlock};
}

DMO_MEDIA_TYPE AudioOutputMediaType(BYTE* formatBlock) {
    // PCM blocks vary in length from call to call, so no fixed sample size is announced, unlike
    // for video.
    return {.majortype = MEDIATYPE_Audio, .subtype = MEDIASUBTYPE_PCM, .bFixedSizeSamples = 0,
            .bTemporalCompression = 0, .lSampleSize = 0, .formattype = FORMAT_WaveFormatEx, .pUnk = nullptr,
            .cbFormat = sizeof(WAVEFORMATEX), .pbFormat = formatBlock};
}

// The array order is the order of preference, since the caller stops at the first type accepted.
// Sizes are not range-checked here: the RGB24 one can be negative or held at a 64-bit limit, so
// test each with Fits before narrowing it.
std::array<OutputCandidate, 3> VideoOutputCandidates(std::int32_t width, std::int32_t height) {
    return {{
        {MEDIASUBTYPE_YV12, 12, MakeFourCC("YV12"), picture_sizes::Planar420SampleSize(width, height)},
        {MEDIASUBTYPE_YUY2, 16, MakeFourCC("YUY2"), picture_sizes::Packed422SampleSize(width, height)},
        {MEDIASUBTYPE_RGB24, 24, BI_RGB, storage_sizes::Rgb24SampleSize(width, height)},
    }};
}

}  // namespace media_formats
