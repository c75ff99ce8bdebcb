// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/screen_text.h"

#include <cstdint>

namespace {

// Five rows of three pixels each, the top row first, bit 2 the left pixel.
struct Glyph {
    char character;
    // Values run from 0 to 7: 6 is binary 110, the left and middle pixels set and the right one
    // clear.
    std::uint8_t rows[5];
};

constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {':', {0, 2, 0, 2, 0}}, {'/', {1, 1, 2, 4, 4}},
    {'.', {0, 0, 0, 0, 2}}, {'%', {5, 1, 2, 4, 5}}, {'-', {0, 0, 7, 0, 0}}, {'a', {0, 3, 5, 5, 3}},
    {'d', {1, 3, 5, 5, 3}}, {'e', {0, 7, 7, 4, 7}}, {'l', {6, 2, 2, 2, 7}}, {'m', {0, 7, 7, 5, 5}},
    {'o', {0, 7, 5, 5, 7}}, {'p', {0, 7, 5, 7, 4}}, {'r', {0, 7, 4, 4, 4}}, {'s', {0, 3, 6, 1, 6}},
    {'t', {2, 7, 2, 2, 3}}, {'u', {0, 5, 5, 5, 7}}, {'v', {0, 5, 5, 5, 2}},
};

// Null for a character without a glyph, the space included; the caller then leaves its cell empty.
const Glyph* GlyphOf(char character) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.character == character) return &glyph;
    return nullptr;
}

// A glyph and the pixel of space after it.
constexpr int kAdvance = 4;

}  // namespace

// Counts the blank pixel after the last glyph too: four characters at scale 2 take 4 * 4 * 2 = 32
// pixels.
int ScreenTextWidth(std::string_view text, int scale) { return static_cast<int>(text.size()) * kAdvance * scale; }

int DrawScreenText(SDL_Renderer* renderer, std::string_view text, int x, int y, int scale) {
    int left = x;
    for (const char character : text) {
        if (const Glyph* glyph = GlyphOf(character)) {
            for (int row = 0; row < 5; ++row)
                for (int column = 0; column < 3; ++column) {
                    // Column 0 tests bit 2 and column 2 tests bit 0, so the glyph is not mirrored.
                    if ((glyph->rows[row] >> (2 - column) & 1) == 0) continue;
                    const SDL_Rect pixel{left + column * scale, y + row * scale, scale, scale};
                    SDL_RenderFillRect(renderer, &pixel);
                }
        }
        // Outside the glyph test, so blanks take a full cell and the result matches
        // ScreenTextWidth.
        left += kAdvance * scale;
    }
    return left - x;
}
