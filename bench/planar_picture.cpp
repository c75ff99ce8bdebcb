// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/planar_picture.h"

#include <cstddef>

// Sizes the planes, rounding odd chroma dimensions up: 5 x 3 needs 15 luma bytes and 3 * 2 = 6 per
// chroma plane. strideUV must stay declared before u and v, whose sizes read it.
PlanarPicture::PlanarPicture(std::int32_t width, std::int32_t height)
    : strideY(width),
      strideUV((width + 1) / 2),
      y(static_cast<std::size_t>(width) * height),
      u(static_cast<std::size_t>(strideUV) * ((height + 1) / 2)),
      v(static_cast<std::size_t>(strideUV) * ((height + 1) / 2)) {}
