// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Walks a picture in I420 order (luma rows, then Cb rows, then Cr rows),
// handing each row's visible bytes to `visit(row, length)`.
#pragma once

#include <cstdint>

#include "tools/qel-decode/decoded_output.h"

template <typename Visit>
void ForEachI420Row(const Picture& picture, Visit&& visit) {
    for (int row = 0; row < picture.height; ++row) visit(picture.y + row * picture.strideY, picture.width);
    const int width = ChromaWidth(picture);
    const int height = ChromaHeight(picture);
    for (int row = 0; row < height; ++row) visit(picture.cb + row * picture.strideCb, width);
    for (int row = 0; row < height; ++row) visit(picture.cr + row * picture.strideCr, width);
}
