// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/swscale_converter.h"

#include <stdexcept>

extern "C" {
#include <libswscale/swscale.h>
}

// Holds one libswscale context, set up for a fixed format and size, that every Convert call reuses
// and the destructor frees. Source and target sizes are equal, so nothing is scaled.
SwscaleConverter::SwscaleConverter(AVPixelFormat source, std::int32_t width, std::int32_t height)
    : m_context(sws_getContext(width, height, source, width, height, AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr,
                               nullptr)),
      m_height(height) {
    if (m_context == nullptr) throw std::runtime_error("libswscale cannot convert this format to yuv420p");
}

SwscaleConverter::~SwscaleConverter() { sws_freeContext(m_context); }

void SwscaleConverter::Convert(const std::uint8_t* source, std::int32_t sourceStride, PlanarPicture& picture) {
    // A packed source has a single plane, so the other entries stay null with stride 0.
    const std::uint8_t* const sources[4] = {source, nullptr, nullptr, nullptr};
    const int sourceStrides[4] = {sourceStride, 0, 0, 0};
    std::uint8_t* const planes[4] = {picture.y.data(), picture.u.data(), picture.v.data(), nullptr};
    const int strides[4] = {picture.strideY, picture.strideUV, picture.strideUV, 0};
    // The whole picture goes in as one slice from row 0, so its planes must fit the size given at
    // construction.
    sws_scale(m_context, sources, sourceStrides, 0, m_height, planes, strides);
}
