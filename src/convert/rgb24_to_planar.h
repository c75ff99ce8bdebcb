// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Bottom-up 24-bit BGR to three 8-bit planes at 4:2:0 with the BT.601
// studio-range matrix in 14-bit fixed point; chroma is the rounded-down mean
// of each 2x2 group. Stateless: reads only its arguments and constant tables.
#pragma once

#include <cstdint>

#include "platform/com/media_types.h"

// w and h are header.biWidth and header.biHeight; nothing is done when either
// is below 1. The source holds h rows of 3 * w bytes padded to a multiple of
// 4 (picture_sizes::BitmapStride), bottom row first. Only the w x h luma and ceil(w/2) x ceil(h/2) chroma
// samples are written.
void Rgb24ToPlanar(const BITMAPINFOHEADER& header, std::uint8_t* planeY, std::uint8_t* planeU, std::uint8_t* planeV,
                   std::int32_t strideY, std::int32_t strideU, std::int32_t strideV, const std::uint8_t* source);
