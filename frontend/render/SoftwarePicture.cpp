/*
 * Keeps a 32-bit ARGB surface and the software renderer drawing into it as a pair, both set after
 * a successful Create and both null after a failed one, and flushes that renderer before reading
 * pixels back.
 */
#include "frontend/render/SoftwarePicture.h"

#include <cstdint>

SoftwarePicture::~SoftwarePicture() {
    Destroy();
}

void SoftwarePicture::Destroy() {
    // The renderer draws into the surface, so it goes first; the nulled pointers let this run
    // again.
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

bool SoftwarePicture::Create(int width, int height, std::string& error) {
    Destroy();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        error = std::string("cannot make a picture surface: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        error = std::string("cannot draw into a picture: ") + SDL_GetError();
        Destroy();
        return false;
    }
    return true;
}

std::uint32_t SoftwarePicture::Pixel(int x, int y) const {
    // Outside the picture the result is 0, the same as a transparent black pixel.
    if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return 0;
    }
    SDL_RenderFlush(renderer_);
    // pitch counts bytes and may exceed width * 4, so the row is found in bytes before the cast.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * surface_->pitch);
    return row[x];
}

glm::vec4 SoftwarePicture::PixelColor(int x, int y) const {
    const std::uint32_t p = Pixel(x, y);
    return {static_cast<float>((p >> 16) & 0xFFu) / 255.0f, static_cast<float>((p >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(p & 0xFFu) / 255.0f, static_cast<float>(p >> 24) / 255.0f};
}
