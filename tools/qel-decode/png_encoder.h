// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Encodes one packed 24-bit RGB image as PNG with libavcodec's encoder.
#pragma once

#include <cstdint>
#include <vector>

// Throws std::runtime_error when libavcodec has no PNG encoder or fails.
std::vector<std::uint8_t> EncodePng(const std::uint8_t* rgb, int width, int height, int stride);
