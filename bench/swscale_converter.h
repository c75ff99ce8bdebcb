// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// libswscale's unscaled conversion of one packed format to yuv420p at the
// same size: the peer the plug-in's own conversions are measured against.
#pragma once

#include <cstdint>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include "bench/planar_picture.h"

struct SwsContext;

class SwscaleConverter {
public:
    // Throws std::runtime_error when libswscale has no such conversion.
    SwscaleConverter(AVPixelFormat source, std::int32_t width, std::int32_t height);
    ~SwscaleConverter();
    SwscaleConverter(const SwscaleConverter&) = delete;
    SwscaleConverter& operator=(const SwscaleConverter&) = delete;

    // sourceStride may be negative, with source at the first row to read.
    void Convert(const std::uint8_t* source, std::int32_t sourceStride, PlanarPicture& picture);

private:
    SwsContext* m_context;
    std::int32_t m_height;
};
