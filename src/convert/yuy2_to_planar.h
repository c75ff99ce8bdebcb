// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Packed YUY2 (Y0 Cb Y1 Cr per pixel pair, rows top-down) to three 8-bit
// planes at 4:2:0. Luma is copied; the chroma of each 2x2 group is that of
// its top row. No sample value is changed. Stateless.
#pragma once

#include <cstdint>

// Nothing is done when width or height is below 1. With an odd width the last
// pixel is the first of a pair of its own, whose Cb and Cr are bytes
// 2 * width - 1 and 2 * width + 1 of the row; sourceStride must leave room
// for them (4 * ((width + 1) / 2) bytes per row).
void Yuy2ToPlanar(const std::uint8_t* source, std::uint8_t* planeY, std::int32_t strideY, std::uint8_t* planeU,
                  std::uint8_t* planeV, std::int32_t strideUV, std::int32_t width, std::int32_t height,
                  std::int32_t sourceStride);
