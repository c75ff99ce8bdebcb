// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-decode/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/qel-decode/png_encoder.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace {

constexpr int kLargestTileWidth = 320;
constexpr int kGap = 4;
constexpr std::uint8_t kBackground = 24;
// Thumbnails kept per tile before the stride doubles: more keeps the picks
// closer to even spacing, at the cost of memory (64 tiles of 320x240 RGB are
// 15 MB).
constexpr int kKeptPerTile = 4;

}  // namespace

ContactSheet::ContactSheet(const std::string& path, int tileCount) : m_file(path), m_tileCount(tileCount) {}

// The scaler is still null when no picture was kept; sws_freeContext accepts that.
ContactSheet::~ContactSheet() { sws_freeContext(m_scaler); }

void ContactSheet::OnPicture(const Picture& picture) {
    // Each picture is counted, kept or not, so that m_kept[i] is always picture i * m_stride,
    // starting with picture 0.
    if (m_pictures++ % m_stride != 0) return;
    Keep(picture);
    if (static_cast<int>(m_kept.size()) < kKeptPerTile * m_tileCount) return;
    // Thins the tiles in place to those with even indices. With 16 tiles the limit is 64: pictures
    // 0 to 63 shrink to 0, 2, ... 62, which is 32 tiles, and the stride becomes 2. The next one
    // kept is picture 64, exactly where the new spacing expects it. Starting at 1 avoids moving
    // tile 0 onto itself.
    for (std::size_t i = 1; 2 * i < m_kept.size(); ++i) m_kept[i] = std::move(m_kept[2 * i]);
    m_kept.resize((m_kept.size() + 1) / 2);
    m_stride *= 2;
}

void ContactSheet::Keep(const Picture& picture) {
    // The first kept picture sets the tile size and the scaler for the whole sheet.
    if (m_scaler == nullptr) {
        m_tileWidth = std::min(picture.width, kLargestTileWidth);
        // Keeps the proportions: 640x480 becomes 320x240. A very flat picture such as 4000x4 would
        // round to 0 rows, so the height is held at 1 or more.
        m_tileHeight = std::max(1, static_cast<int>(std::lround(static_cast<double>(picture.height) * m_tileWidth / picture.width)));
        m_scaler = sws_getContext(picture.width, picture.height, AV_PIX_FMT_YUV420P, m_tileWidth, m_tileHeight,
                                  AV_PIX_FMT_RGB24, SWS_AREA, nullptr, nullptr, nullptr);
        if (m_scaler == nullptr) throw std::runtime_error("cannot scale pictures for the contact sheet");
    }
    std::vector<std::uint8_t> tile(static_cast<std::size_t>(3) * m_tileWidth * m_tileHeight);
    const std::uint8_t* const source[] = {picture.y, picture.cb, picture.cr};
    const int sourceStrides[] = {picture.strideY, picture.strideCb, picture.strideCr};
    std::uint8_t* const target[] = {tile.data()};
    const int targetStrides[] = {3 * m_tileWidth};
    sws_scale(m_scaler, source, sourceStrides, 0, picture.height, target, targetStrides);
    m_kept.push_back(std::move(tile));
}

void ContactSheet::Finish() {
    if (m_kept.empty()) throw std::runtime_error("no picture was decoded; " + m_file.Path() + " not written");
    const int count = std::min(m_tileCount, static_cast<int>(m_kept.size()));
    // The grid is as near to square as the count allows: 16 tiles give 4 by 4, 10 give 4 columns
    // and 3 rows.
    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
    const int rows = (count + columns - 1) / columns;
    // One gap comes before the first tile and one after each, so 4 columns of 320 make 4 + 4 * 324
    // = 1300 pixels.
    const int width = kGap + columns * (m_tileWidth + kGap);
    const int height = kGap + rows * (m_tileHeight + kGap);
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(3) * width * height, kBackground);
    // With 40 tiles kept and 16 wanted, pick n is 2.6 * n rounded: 0, 3, 5, 8 and so on up to 39.
    // A single tile is handled apart because count - 1 would be a division by zero.
    for (int n = 0; n < count; ++n) {
        // Spread the picks over everything kept, first and last included.
        const std::size_t pick = count == 1 ? 0 : static_cast<std::size_t>(std::lround(static_cast<double>(n) * (m_kept.size() - 1) / (count - 1)));
        const std::vector<std::uint8_t>& tile = m_kept[pick];
        const int left = kGap + (n % columns) * (m_tileWidth + kGap);
        const int top = kGap + (n / columns) * (m_tileHeight + kGap);
        // Copied row by row because a sheet row is longer than a tile row. Cells left over in the
        // last row keep the background.
        for (int row = 0; row < m_tileHeight; ++row)
            std::copy_n(tile.data() + static_cast<std::size_t>(3) * m_tileWidth * row, 3 * m_tileWidth,
                        sheet.data() + 3 * (static_cast<std::size_t>(top + row) * width + left));
    }
    const std::vector<std::uint8_t> png = EncodePng(sheet.data(), width, height, 3 * width);
    m_file.Write(png.data(), png.size());
    m_file.Commit();
}
