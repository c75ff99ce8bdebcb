// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The three 4:2:0 planes a picture must come back as, computed here from the
// packed bytes a decoder object delivered, independently of the plug-in's
// conversion routines.
#pragma once

#include <cstdint>
#include <vector>

struct ExpectedPlanes {
    std::vector<std::uint8_t> y, u, v;  // rows of w and of (w + 1) / 2 samples
};

// Luma, then Cr, then Cb, written by the decoder object into the planes.
ExpectedPlanes PlanesFromYv12(const std::vector<std::uint8_t>& picture, int width, int height);
// Rows of 4 * ((w + 1) / 2) bytes; chroma from the top row of each pair.
ExpectedPlanes PlanesFromYuy2(const std::vector<std::uint8_t>& picture, int width, int height);
// Bottom-up BGR rows padded to 4 bytes, BT.601 studio range in 14-bit fixed
// point, chroma the rounded-down mean of each group. The bottom-right group
// of a picture odd in both directions has no defined value: not supported.
ExpectedPlanes PlanesFromRgb24(const std::vector<std::uint8_t>& picture, int width, int height);
