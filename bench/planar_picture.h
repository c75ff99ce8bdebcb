// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The three planes of a picture at 4:2:0 laid out as the plug-in's output
// record lays them out: luma stride |width|, chroma stride (|width| + 1) / 2.
#pragma once

#include <cstdint>

#include "bench/byte_buffer.h"

struct PlanarPicture {
    PlanarPicture(std::int32_t width, std::int32_t height);

    std::int32_t strideY;
    std::int32_t strideUV;
    ByteBuffer y;
    ByteBuffer u;  // Cb
    ByteBuffer v;  // Cr
};

// Bytes per row of the packed sources the conversions read.
constexpr std::int32_t Rgb24Stride(std::int32_t width) { return ((24 * width + 31) >> 3) & ~3; }
constexpr std::int32_t Yuy2Stride(std::int32_t width) { return 4 * ((width + 1) / 2); }
