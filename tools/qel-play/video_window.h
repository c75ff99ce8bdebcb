// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The player's window: the picture in a resizable area at the display aspect
// ratio, letterboxed, and below it a strip with the progress bar and the
// status line. Pictures are uploaded as planar YUV textures from their
// planes as decoded (SDL_UpdateYUVTexture); the renderer scales and converts
// them. Without video the window is the strip alone. Main thread only.
#pragma once

#include <optional>
#include <string>

#include <SDL.h>

#include "tools/qel-play/media_items.h"

class VideoWindow {
public:
    // Pixels of the strip below the picture.
    static constexpr int kStripHeight = 20;

    // `width` and `height` are the picture's size, 0 for no video; the
    // window starts at that height, its width set by `displayAspect`.
    // Throws std::runtime_error with SDL's reason when it cannot be made.
    VideoWindow(const std::string& title, int width, int height, double displayAspect);
    ~VideoWindow();
    VideoWindow(const VideoWindow&) = delete;
    VideoWindow& operator=(const VideoWindow&) = delete;

    // Throws std::runtime_error when the picture cannot be uploaded.
    void Upload(const VideoFrame& frame);
    // Draws the last picture, the bar at `progress` (0 to 1) and `status`,
    // and presents them.
    void Render(double progress, const std::string& status);
    void ToggleFullscreen();
    // Where on the bar a click at window point (x, y) falls, from 0 to 1;
    // nothing when it is not on the strip.
    std::optional<double> BarFraction(int x, int y) const;
    Uint32 Id() const { return SDL_GetWindowID(m_window); }
    // SDL's name for the renderer it chose (opengl, software, ...).
    std::string RendererName() const;

private:
    SDL_Rect PictureArea(int outputWidth, int outputHeight) const;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    double m_displayAspect;
    bool m_hasPicture = false;
};
