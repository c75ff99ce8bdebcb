// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The player's status line drawn with a built-in 3x5 pixel font (SDL has no
// text of its own): digits, ": / . % -", space and the letters of the
// words the line uses. Other characters are drawn as blanks.
#pragma once

#include <string_view>

#include <SDL.h>

// Draws `text` with its top-left corner at (x, y), each font pixel a square
// of `scale` pixels, in the renderer's draw colour. Returns the width drawn.
int DrawScreenText(SDL_Renderer* renderer, std::string_view text, int x, int y, int scale);
// The width and height DrawScreenText takes for `text`.
int ScreenTextWidth(std::string_view text, int scale);
inline int ScreenTextHeight(int scale) { return 5 * scale; }
