#include "src/decoder/media_formats.h"

#include <cmath>

#include "src/decoder/picture_sizes.h"

namespace media_formats {

REFERENCE_TIME FrameDuration(double frameRate) {
    if (!(frameRate > 0.0) || !std::isfinite(frameRate)) return 0;
    // The x87 unit may hold the quotient with extra precision; storing it
    // rounds it to double, so the truncation below sees the double quotient.
    const volatile double quotient = 10000000.0 / frameRate;
    if (!(quotient < 2147483648.0)) return 0;
    return static_cast<std::int32_t>(quotient);
}

VIDEOINFOHEADER VideoInput(const StreamInfo& stream, std::int32_t extraSize) {
    VIDEOINFOHEADER format{};
    format.rcSource = {0, 0, stream.width, stream.height};
    format.rcTarget = format.rcSource;
    format.dwBitRate = static_cast<DWORD>(stream.bitRate);
    format.AvgTimePerFrame = FrameDuration(stream.frameRate);
    BITMAPINFOHEADER& bitmap = format.bmiHeader;
    bitmap.biSize = static_cast<DWORD>(sizeof(BITMAPINFOHEADER) + extraSize);
    bitmap.biWidth = stream.width;
    bitmap.biHeight = stream.height;
    bitmap.biPlanes = 1;
    bitmap.biBitCount = stream.bitCount;
    bitmap.biCompression = stream.compression;
    bitmap.biXPelsPerMeter = stream.xPelsPerMeter;
    bitmap.biYPelsPerMeter = stream.yPelsPerMeter;
    return format;
}

VIDEOINFOHEADER VideoOutput(const StreamInfo& stream) {
    VIDEOINFOHEADER format{};
    format.rcSource = {0, 0, stream.width, stream.height};
    format.rcTarget = format.rcSource;
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = stream.width;
    format.bmiHeader.biHeight = stream.height;
    format.bmiHeader.biPlanes = 1;
    return format;
}

WAVEFORMATEX AudioInput(const StreamInfo& stream, WORD formatTag, std::int32_t extraSize) {
    WAVEFORMATEX format{};
    format.wFormatTag = formatTag;
    format.nChannels = static_cast<WORD>(stream.channels);
    format.nSamplesPerSec = static_cast<DWORD>(stream.sampleRate);
    format.nAvgBytesPerSec = static_cast<DWORD>(stream.avgBytesPerSec);
    format.nBlockAlign = stream.blockAlign;
    format.wBitsPerSample = stream.bitsPerSample;
    format.cbSize = static_cast<WORD>(extraSize);
    return format;
}

WAVEFORMATEX AudioOutput(const StreamInfo& stream) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(stream.channels);
    format.nSamplesPerSec = static_cast<DWORD>(stream.sampleRate);
    // The set-up has checked that one second of PCM fits in 32 bits.
    format.nAvgBytesPerSec = static_cast<DWORD>(picture_sizes::PcmSecond(stream.sampleRate, stream.channels));
    format.nBlockAlign = static_cast<WORD>(static_cast<std::int64_t>(stream.channels) * 2);
    format.wBitsPerSample = 16;
    return format;
}

namespace {

DMO_MEDIA_TYPE MediaType(const GUID& major, const GUID& subtype, BOOL fixedSize, BOOL temporal, ULONG sampleSize,
                         const GUID& formatType, BYTE* format, ULONG formatSize) {
    DMO_MEDIA_TYPE type{};
    type.majortype = major;
    type.subtype = subtype;
    type.bFixedSizeSamples = fixedSize;
    type.bTemporalCompression = temporal;
    type.lSampleSize = sampleSize;
    type.formattype = formatType;
    type.cbFormat = formatSize;
    type.pbFormat = format;
    return type;
}

}  // namespace

DMO_MEDIA_TYPE VideoInputType(const GUID& subtype, BYTE* format, ULONG formatSize) {
    return MediaType(MEDIATYPE_Video, subtype, 0, 1, 0, FORMAT_VideoInfo, format, formatSize);
}

DMO_MEDIA_TYPE VideoOutputType(BYTE* format) {
    return MediaType(MEDIATYPE_Video, GUID{}, 1, 0, 0, FORMAT_VideoInfo, format, sizeof(VIDEOINFOHEADER));
}

DMO_MEDIA_TYPE AudioInputType(const GUID& subtype, BYTE* format, ULONG formatSize) {
    return MediaType(MEDIATYPE_Audio, subtype, 0, 1, 0, FORMAT_WaveFormatEx, format, formatSize);
}

DMO_MEDIA_TYPE AudioOutputType(BYTE* format) {
    return MediaType(MEDIATYPE_Audio, MEDIASUBTYPE_PCM, 0, 0, 0, FORMAT_WaveFormatEx, format, sizeof(WAVEFORMATEX));
}

std::array<OutputCandidate, 3> VideoOutputCandidates(std::int32_t width, std::int32_t height) {
    return {{
        {MEDIASUBTYPE_YV12, 12, MakeFourCC("YV12"), picture_sizes::Yv12SampleSize(width, height)},
        {MEDIASUBTYPE_YUY2, 16, MakeFourCC("YUY2"), picture_sizes::Yuy2SampleSize(width, height)},
        {MEDIASUBTYPE_RGB24, 24, BI_RGB, picture_sizes::Rgb24SampleSize(width, height)},
    }};
}

}  // namespace media_formats
