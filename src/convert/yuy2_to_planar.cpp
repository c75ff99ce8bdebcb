// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/convert/yuy2_to_planar.h"

#include "src/convert/convert_paths.h"
#include "src/convert/path_choice.h"
#include "src/convert/yuy2_rows.h"

namespace {

// Gives the C, SSE2, AVX2 and AVX512 row functions one common signature and lists them in a table
// with the CPU flags each path requires. Yuy2ToPlanar passes its arguments to Yuy2ToPlanarChoice,
// which works with the same function type, and an adapter from the table packs them for its row
// function.
template <Yuy2RowsFn rows>
void Yuy2ToPlanarWith(const std::uint8_t* source, std::uint8_t* planeY, std::int32_t strideY, std::uint8_t* planeU,
                      std::uint8_t* planeV, std::int32_t strideUV, std::int32_t width, std::int32_t height,
                      std::int32_t sourceStride) {
    if (width < 1 || height < 1) return;
    // Height goes before width here, the reverse of the adapter's own order.
    rows({source, sourceStride, planeY, strideY, planeU, planeV, strideUV}, height, width);
}

// The wider paths also require SSE2, because their row functions are generated with SSE2 as the
// second name.
constexpr unsigned kAvx2 = kCpuSse2 | kCpuAvx2, kAvx512 = kCpuSse2 | kCpuAvx512Vbmi;

constexpr ConvertPath<Yuy2ToPlanarFn> kPaths[] = {
    {"C", 0, Yuy2ToPlanarWith<Yuy2RowsToPlanar_C>},
    {"SSE2", kCpuSse2, Yuy2ToPlanarWith<Yuy2RowsToPlanar_SSE2>},
    {"AVX2", kAvx2, Yuy2ToPlanarWith<Yuy2RowsToPlanar_AVX2>},
    {"AVX512", kAvx512, Yuy2ToPlanarWith<Yuy2RowsToPlanar_AVX512>},
};

}  // namespace

std::span<const ConvertPath<Yuy2ToPlanarFn>> Yuy2ToPlanarPaths() { return kPaths; }

const ConvertPath<Yuy2ToPlanarFn>& Yuy2ToPlanarPath() { return Yuy2ToPlanarChoice::Chosen(); }

void Yuy2ToPlanar(const std::uint8_t* source, std::uint8_t* planeY, std::int32_t strideY, std::uint8_t* planeU,
                  std::uint8_t* planeV, std::int32_t strideUV, std::int32_t width, std::int32_t height,
                  std::int32_t sourceStride) {
    Yuy2ToPlanarChoice::Run(source, planeY, strideY, planeU, planeV, strideUV, width, height, sourceStride);
}
