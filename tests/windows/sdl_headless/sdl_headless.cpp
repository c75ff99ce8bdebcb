// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Our SDL2 build doing what the player does with it, for a run without a
// display or a sound card (SDL's offscreen or dummy video driver, its disk
// audio driver):
//   sdl_headless WIDTH HEIGHT PICTURE SCREENSHOT SAMPLES RATE CHANNELS
// shows PICTURE (one raw yuv420p picture) in a window of its size through a
// planar YUV texture, writes what the renderer drew as RGB24 to SCREENSHOT,
// and plays SAMPLES (raw signed 16-bit PCM) through the audio device until it
// has all been taken. Prints the drivers and the renderer it ran on; any
// failure is one line on stderr and exit status 1.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

std::vector<Uint8> read_file(const char* path) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr) fail(std::string("cannot open ") + path);
    std::vector<Uint8> bytes(static_cast<size_t>(SDL_RWsize(file)));
    const size_t got = bytes.empty() ? 0 : SDL_RWread(file, bytes.data(), bytes.size(), 1);
    SDL_RWclose(file);
    if (!bytes.empty() && got != 1) fail(std::string("cannot read ") + path);
    return bytes;
}

void write_file(const char* path, const std::vector<Uint8>& bytes) {
    SDL_RWops* file = SDL_RWFromFile(path, "wb");
    if (file == nullptr) fail(std::string("cannot create ") + path);
    const bool written = SDL_RWwrite(file, bytes.data(), bytes.size(), 1) == 1;
    if (SDL_RWclose(file) != 0 || !written) fail(std::string("cannot write ") + path);
}

int positive(const char* text, int most) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0 || value > most) throw std::runtime_error(std::string("not a number from 1 to ") + std::to_string(most) + ": " + text);
    return static_cast<int>(value);
}

void show_picture(int width, int height, const char* picture_path, const char* screenshot_path) {
    const std::vector<Uint8> picture = read_file(picture_path);
    const size_t luma = static_cast<size_t>(width) * static_cast<size_t>(height);
    const int chroma_width = (width + 1) / 2;
    const size_t chroma = static_cast<size_t>(chroma_width) * static_cast<size_t>((height + 1) / 2);
    if (picture.size() != luma + 2 * chroma) throw std::runtime_error(std::string(picture_path) + " is not one yuv420p picture of that size");

    SDL_Window* window = SDL_CreateWindow("sdl_headless", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) fail("no window");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) fail("no renderer");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) fail("no renderer information");
    std::printf("renderer %s\n", info.name);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) fail("no IYUV texture");
    if (SDL_UpdateYUVTexture(texture, nullptr, picture.data(), width, picture.data() + luma, chroma_width, picture.data() + luma + chroma, chroma_width) != 0) fail("the picture was not uploaded");
    if (SDL_RenderClear(renderer) != 0 || SDL_RenderCopy(renderer, texture, nullptr, nullptr) != 0) fail("the picture was not drawn");
    std::vector<Uint8> shot(luma * 3);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot.data(), width * 3) != 0) fail("the drawing was not read back");
    SDL_RenderPresent(renderer);
    write_file(screenshot_path, shot);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

void play_samples(const char* samples_path, int rate, int channels) {
    const std::vector<Uint8> samples = read_file(samples_path);
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = static_cast<Uint8>(channels);
    wanted.samples = 1024;
    // No changes allowed: SDL converts to the device's format if it must,
    // so what is played is these samples.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) fail("no audio device");
    if (SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size())) != 0) fail("the samples were not queued");
    SDL_PauseAudioDevice(device, 0);
    const Uint64 limit = SDL_GetTicks64() + 10000;
    while (SDL_GetQueuedAudioSize(device) != 0) {
        if (SDL_GetTicks64() > limit) throw std::runtime_error("the audio device took no samples for 10 s");
        SDL_Delay(10);
    }
    // Closing lets the device's thread write out the buffer it was given last.
    SDL_CloseAudioDevice(device);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fputs("usage: sdl_headless WIDTH HEIGHT PICTURE SCREENSHOT SAMPLES RATE CHANNELS\n", stderr);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sdl_headless: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    try {
        std::printf("video %s\naudio %s\n", SDL_GetCurrentVideoDriver(), SDL_GetCurrentAudioDriver());
        show_picture(positive(argv[1], 4096), positive(argv[2], 4096), argv[3], argv[4]);
        play_samples(argv[5], positive(argv[6], 192000), positive(argv[7], 8));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sdl_headless: %s\n", error.what());
        status = 1;
    }
    SDL_Quit();
    return status;
}
