// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tools/qel-play/video_window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/qel-play/screen_text.h"

namespace {

// The window of a file without video: its strip and a little room.
constexpr int kAudioOnlyWidth = 360;
constexpr int kAudioOnlyHeight = 2 * VideoWindow::kStripHeight;
constexpr int kTextScale = 2;

std::runtime_error SdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

VideoWindow::VideoWindow(const std::string& title, int width, int height, double displayAspect)
    : m_displayAspect(displayAspect) {
    const bool video = width > 0 && height > 0;
    // The width follows from the height and aspect, not from the coded width: 720x576 at 16:9
    // opens 1024 wide and 596 high with the strip. At least 1, should the product round to 0.
    const int windowWidth = video ? std::max(1, static_cast<int>(std::lround(height * displayAspect))) : kAudioOnlyWidth;
    const int windowHeight = video ? height + kStripHeight : kAudioOnlyHeight;
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, windowWidth, windowHeight,
                                video ? SDL_WINDOW_RESIZABLE : 0);
    if (m_window == nullptr) throw SdlError("cannot open a window");
    // SDL reads this hint when a texture is created, so it must be set before the first Upload.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (m_renderer == nullptr) {
        // The destructor does not run when a constructor throws, so the window is released here.
        SDL_DestroyWindow(m_window);
        throw SdlError("cannot draw in the window");
    }
}

VideoWindow::~VideoWindow() {
    // The texture goes before its renderer, since destroying a renderer frees its textures too.
    if (m_texture != nullptr) SDL_DestroyTexture(m_texture);
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

void VideoWindow::Upload(const VideoFrame& frame) {
    // The texture is reused while the picture size stays the same; a null one also lands here, so
    // a failed creation is tried again on the next call.
    if (m_texture == nullptr || frame.width != m_textureWidth || frame.height != m_textureHeight) {
        if (m_texture != nullptr) SDL_DestroyTexture(m_texture);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
        // Cleared before the throw, so that Render never copies a missing or still unfilled
        // texture.
        m_hasPicture = false;
        if (m_texture == nullptr) throw SdlError("cannot make a picture texture");
        m_textureWidth = frame.width;
        m_textureHeight = frame.height;
    }
    // Chroma sizes round up for odd pictures: 5x3 has 3x2 chroma planes, so Cb starts at byte 15,
    // Cr at byte 21 and the buffer must hold 27 bytes. Rows are packed, which makes each pitch the
    // plane's width.
    const int chromaWidth = (frame.width + 1) / 2;
    const int chromaHeight = (frame.height + 1) / 2;
    const std::uint8_t* y = frame.i420.data();
    const std::uint8_t* cb = y + static_cast<std::ptrdiff_t>(frame.width) * frame.height;
    const std::uint8_t* cr = cb + static_cast<std::ptrdiff_t>(chromaWidth) * chromaHeight;
    if (SDL_UpdateYUVTexture(m_texture, nullptr, y, frame.width, cb, chromaWidth, cr, chromaWidth) != 0)
        throw SdlError("cannot upload a picture");
    m_hasPicture = true;
}

// Fits the full width first, and falls back to the full height if that is too tall. For a 1000x420
// output at aspect 2, the height 500 exceeds the 400 available, so the picture becomes 800x400
// with 100 pixels free on either side.
SDL_Rect VideoWindow::PictureArea(int outputWidth, int outputHeight) const {
    const int areaHeight = std::max(0, outputHeight - kStripHeight);
    int width = outputWidth;
    int height = static_cast<int>(std::lround(width / m_displayAspect));
    if (height > areaHeight) {
        height = areaHeight;
        width = static_cast<int>(std::lround(height * m_displayAspect));
    }
    return SDL_Rect{(outputWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

void VideoWindow::Render(double progress, const std::string& status) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    if (m_hasPicture) {
        const SDL_Rect area = PictureArea(width, height);
        SDL_RenderCopy(m_renderer, m_texture, nullptr, &area);
    }
    const int stripTop = height - kStripHeight;
    SDL_SetRenderDrawColor(m_renderer, 40, 40, 40, 255);
    const SDL_Rect bar{0, stripTop, width, 4};
    SDL_RenderFillRect(m_renderer, &bar);
    SDL_SetRenderDrawColor(m_renderer, 200, 60, 40, 255);
    // Clamped so that a position past the end cannot draw beyond the bar; 0.25 of a 640 pixel
    // width fills 160.
    const SDL_Rect done{0, stripTop, static_cast<int>(std::lround(width * std::clamp(progress, 0.0, 1.0))), 4};
    SDL_RenderFillRect(m_renderer, &done);
    SDL_SetRenderDrawColor(m_renderer, 220, 220, 220, 255);
    // Centres the text below the 4 pixel bar: 16 pixels remain for 10 of text, leaving 3 above and
    // below.
    DrawScreenText(m_renderer, status, 6, stripTop + 4 + (kStripHeight - 4 - ScreenTextHeight(kTextScale)) / 2, kTextScale);
    SDL_RenderPresent(m_renderer);
}

void VideoWindow::ToggleFullscreen() {
    // The state is asked of SDL rather than kept in a member, so it cannot get out of step with
    // the window.
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::string VideoWindow::RendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name != nullptr ? info.name : "unknown";
}

std::optional<double> VideoWindow::BarFraction(int x, int y) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    // The whole strip counts, status text included, not just the thin bar: in a window 500 high, y
    // from 480 to 499.
    if (width <= 0 || y < height - kStripHeight || y >= height) return std::nullopt;
    return std::clamp(static_cast<double>(x) / width, 0.0, 1.0);
}
