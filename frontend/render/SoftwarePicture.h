#pragma once
// SoftwarePicture: an SDL_Surface with SDL's software renderer drawing into it
// (SDL_CreateSoftwareRenderer). Headless screenshots, pixel tests and benchmarks draw through it
// with the same FrameRenderer the window uses, then read the pixels back. It needs no display and
// no video subsystem.

#include <SDL.h>
#include <glm/vec4.hpp>
#include <string>

class SoftwarePicture {
public:
    SoftwarePicture() = default;
    SoftwarePicture(const SoftwarePicture&) = delete;
    SoftwarePicture& operator=(const SoftwarePicture&) = delete;
    ~SoftwarePicture();

    /// Makes a width x height picture (the old one goes); false with `error` set.
    bool Create(int width, int height, std::string& error);
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    int width() const { return surface_ != nullptr ? surface_->w : 0; }
    int height() const { return surface_ != nullptr ? surface_->h : 0; }

    /// 0xAARRGGBB of a pixel (after the renderer's queued work is drawn).
    std::uint32_t Pixel(int x, int y) const;
    /// The same as 0..1 floats.
    glm::vec4 PixelColor(int x, int y) const;

private:
    void Destroy();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};
