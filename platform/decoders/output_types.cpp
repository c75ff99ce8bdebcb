#include "platform/decoders/output_types.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/com/media_types.h"

namespace decoders {
namespace {

struct PictureType {
    PictureLayout layout;
    std::string_view name;  // as listed in QEL_VIDEO_OUTPUTS
    GUID subtype;
    WORD bitCount;
    DWORD compression;
};

constexpr PictureType kPictureTypes[] = {
    {PictureLayout::Yv12, "yv12", MEDIASUBTYPE_YV12, 12, MakeFourCC("YV12")},
    {PictureLayout::Yuy2, "yuy2", MEDIASUBTYPE_YUY2, 16, MakeFourCC("YUY2")},
    {PictureLayout::Rgb24, "rgb24", MEDIASUBTYPE_RGB24, 24, BI_RGB},
};

bool ListedInEnvironment(std::string_view name) {
    const char* list = std::getenv("QEL_VIDEO_OUTPUTS");
    if (list == nullptr) return true;
    std::string_view rest = list;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        if (rest.substr(0, comma) == name) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

std::int64_t HalfUp(std::int64_t value) { return (value + 1) / 2; }

}  // namespace

std::int64_t AnnouncedPictureSize(PictureLayout layout, std::int64_t width, std::int64_t height) {
    switch (layout) {
        case PictureLayout::Yv12: return width * height + 2 * HalfUp(width) * HalfUp(height);
        case PictureLayout::Yuy2: return (width + 2 * HalfUp(width)) * height;
        case PictureLayout::Rgb24: return (((24 * width + 31) >> 3) & ~std::int64_t{3}) * height;
    }
    return 0;
}

std::int64_t WrittenPictureSize(PictureLayout layout, std::int64_t width, std::int64_t height) {
    if (layout == PictureLayout::Yuy2) return 4 * HalfUp(width) * height;
    return AnnouncedPictureSize(layout, width, height);
}

std::optional<PictureLayout> AcceptPictureOutput(const DMO_MEDIA_TYPE& type, std::int32_t width, std::int32_t height) {
    if (type.majortype != MEDIATYPE_Video || type.formattype != FORMAT_VideoInfo) return std::nullopt;
    if (type.pbFormat == nullptr || type.cbFormat < sizeof(VIDEOINFOHEADER)) return std::nullopt;
    VIDEOINFOHEADER header;
    std::memcpy(&header, type.pbFormat, sizeof(header));
    const BITMAPINFOHEADER& bitmap = header.bmiHeader;
    for (const PictureType& candidate : kPictureTypes) {
        if (type.subtype != candidate.subtype) continue;
        const std::int64_t size = AnnouncedPictureSize(candidate.layout, width, height);
        const bool matches = bitmap.biWidth == width && bitmap.biHeight == height &&
                             bitmap.biBitCount == candidate.bitCount && bitmap.biCompression == candidate.compression &&
                             bitmap.biSizeImage == size && type.lSampleSize == size;
        if (!matches || !ListedInEnvironment(candidate.name)) return std::nullopt;
        return candidate.layout;
    }
    return std::nullopt;
}

bool AcceptPcmOutput(const DMO_MEDIA_TYPE& type, std::int32_t sampleRate, std::int32_t channels) {
    if (type.majortype != MEDIATYPE_Audio || type.subtype != MEDIASUBTYPE_PCM) return false;
    if (type.formattype != FORMAT_WaveFormatEx || type.pbFormat == nullptr || type.cbFormat < sizeof(WAVEFORMATEX))
        return false;
    WAVEFORMATEX format;
    std::memcpy(&format, type.pbFormat, sizeof(format));
    const std::int64_t blockAlign = static_cast<std::int64_t>(channels) * 2;
    return format.wFormatTag == WAVE_FORMAT_PCM && format.nChannels == channels &&
           format.nSamplesPerSec == static_cast<DWORD>(sampleRate) && format.wBitsPerSample == 16 &&
           format.nBlockAlign == blockAlign && format.nAvgBytesPerSec == blockAlign * sampleRate;
}

}  // namespace decoders
