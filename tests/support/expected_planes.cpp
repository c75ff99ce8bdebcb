// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/support/expected_planes.h"

namespace {

// Recomputes in plain scalar code the Y, U and V planes that a YV12, YUY2 or bottom-up RGB24
// picture should yield. Each converter takes the packed bytes with the picture size, derives its
// own row layout and returns planes without row padding. Chroma sizes round up, so a width of 5
// gives 3 chroma samples.
int Half(int size) { return (size + 1) / 2; }

}  // namespace

ExpectedPlanes PlanesFromYv12(const std::vector<std::uint8_t>& picture, int width, int height) {
    const std::size_t luma = static_cast<std::size_t>(width) * height;
    const std::size_t chroma = static_cast<std::size_t>(Half(width)) * Half(height);
    const auto start = picture.begin();
    // The last two ranges are swapped because Cr is stored ahead of Cb, while the struct wants U
    // first. For 4x2, luma is 8 and chroma 2: U takes bytes 10 to 11, V bytes 8 to 9.
    return {{start, start + luma}, {start + luma + chroma, start + luma + 2 * chroma}, {start + luma, start + luma + chroma}};
}

ExpectedPlanes PlanesFromYuy2(const std::vector<std::uint8_t>& picture, int width, int height) {
    const int stride = 4 * Half(width);
    ExpectedPlanes planes;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) planes.y.push_back(picture[row * stride + 2 * column]);
    for (int row = 0; row < height; row += 2)
        for (int pair = 0; pair < Half(width); ++pair) {
            planes.u.push_back(picture[row * stride + 4 * pair + 1]);
            planes.v.push_back(picture[row * stride + 4 * pair + 3]);
        }
    return planes;
}

ExpectedPlanes PlanesFromRgb24(const std::vector<std::uint8_t>& picture, int width, int height) {
    // Rounds up to a multiple of 4: width 5 needs 15 bytes and gets 16.
    const int stride = (3 * width + 3) / 4 * 4;
    auto pixel = [&](int row, int column) { return &picture[(height - 1 - row) * stride + 3 * column]; };
    auto luma = [](const std::uint8_t* bgr) { return ((1606 * bgr[0] + 8258 * bgr[1] + 4211 * bgr[2]) >> 14) + 16; };
    // The weights sum to zero, so any grey gives exactly 128.
    auto cb = [](const std::uint8_t* bgr) { return ((7193 * bgr[0] - 4768 * bgr[1] - 2425 * bgr[2]) >> 14) + 128; };
    auto cr = [](const std::uint8_t* bgr) { return ((7193 * bgr[2] - 1163 * bgr[0] - 6029 * bgr[1]) >> 14) + 128; };
    ExpectedPlanes planes;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            planes.y.push_back(static_cast<std::uint8_t>(luma(pixel(row, column))));
    for (int row = 0; row < height; row += 2)
        for (int column = 0; column < width; column += 2) {
            int count = 0, sumU = 0, sumV = 0;
            for (int r = row; r < row + 2 && r < height; ++r)
                for (int c = column; c < column + 2 && c < width; ++c) {
                    sumU += cb(pixel(r, c));
                    sumV += cr(pixel(r, c));
                    ++count;
                }
            // A group cut by an odd edge holds two pixels, so its sum is halved rather than
            // quartered.
            const int shift = count == 4 ? 2 : 1;
            planes.u.push_back(static_cast<std::uint8_t>(sumU >> shift));
            planes.v.push_back(static_cast<std::uint8_t>(sumV >> shift));
        }
    return planes;
}
