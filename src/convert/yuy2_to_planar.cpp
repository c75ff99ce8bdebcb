#include "src/convert/yuy2_to_planar.h"

#include <cstddef>

#include "src/convert/convert_paths.h"
#include "src/convert/path_choice.h"
#include "src/convert/yuy2_rows.h"

namespace {

// The whole picture over one path's row functions, top to bottom: chroma
// comes from the rows with an even index only.
template <Yuy2LumaChromaRowFn lumaChromaRow, Yuy2LumaRowFn lumaRow>
void Yuy2ToPlanarWith(const std::uint8_t* source, std::uint8_t* planeY, std::int32_t strideY, std::uint8_t* planeU,
                      std::uint8_t* planeV, std::int32_t strideUV, std::int32_t width, std::int32_t height,
                      std::int32_t sourceStride) {
    if (width < 1 || height < 1) return;
    for (std::int32_t r = 0; r < height; ++r) {
        const std::uint8_t* row = source + static_cast<std::ptrdiff_t>(r) * sourceStride;
        std::uint8_t* luma = planeY + static_cast<std::ptrdiff_t>(r) * strideY;
        if (r % 2 == 0) {
            const std::ptrdiff_t chromaOffset = static_cast<std::ptrdiff_t>(r / 2) * strideUV;
            lumaChromaRow(row, luma, planeU + chromaOffset, planeV + chromaOffset, width);
        } else {
            lumaRow(row, luma, width);
        }
    }
}

constexpr unsigned kAvx2 = kCpuSse2 | kCpuAvx2, kAvx512 = kCpuSse2 | kCpuAvx512Vbmi;

constexpr ConvertPath<Yuy2ToPlanarFn> kPaths[] = {
    {"C", 0, Yuy2ToPlanarWith<Yuy2RowToLumaChroma_C, Yuy2RowToLuma_C>},
    {"SSE2", kCpuSse2, Yuy2ToPlanarWith<Yuy2RowToLumaChroma_SSE2, Yuy2RowToLuma_SSE2>},
    {"AVX2", kAvx2, Yuy2ToPlanarWith<Yuy2RowToLumaChroma_AVX2, Yuy2RowToLuma_AVX2>},
    {"AVX512", kAvx512, Yuy2ToPlanarWith<Yuy2RowToLumaChroma_AVX512, Yuy2RowToLuma_AVX512>},
};

}  // namespace

std::span<const ConvertPath<Yuy2ToPlanarFn>> Yuy2ToPlanarPaths() { return kPaths; }

const ConvertPath<Yuy2ToPlanarFn>& Yuy2ToPlanarPath() { return Yuy2ToPlanarChoice::Chosen(); }

void Yuy2ToPlanar(const std::uint8_t* source, std::uint8_t* planeY, std::int32_t strideY, std::uint8_t* planeU,
                  std::uint8_t* planeV, std::int32_t strideUV, std::int32_t width, std::int32_t height,
                  std::int32_t sourceStride) {
    Yuy2ToPlanarChoice::Run(source, planeY, strideY, planeU, planeV, strideUV, width, height, sourceStride);
}
