/*
 * Draws a fixed set of striped pictures on the CPU, uploads them as textures at construction and
 * hands them out by name. A texture sits at the same index as its pattern, and a pattern that
 * could not be uploaded leaves a null slot. SDL_DestroyRenderer frees a renderer's textures as
 * well, so this object has to go before the renderer it was made with.
 */
#include "frontend/render/SurfaceTextures.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Awning cloth: bold stripes on a pale ground, each stripe shaded like a fold of canvas.
const std::array<SurfaceTextures::Stripes, 4> SurfaceTextures::kStripes = {{
    {"awning_terracotta", {181, 82, 59, 255}, {241, 228, 200, 255}, 5},
    {"awning_teal", {42, 127, 122, 255}, {241, 228, 200, 255}, 5},
    {"awning_saffron", {224, 165, 38, 255}, {246, 236, 214, 255}, 5},
    {"awning_indigo", {59, 79, 143, 255}, {239, 230, 210, 255}, 5},
}};

SurfaceTextures::SurfaceTextures(SDL_Renderer* renderer) {
    for (std::size_t i = 0; i < kStripes.size(); ++i) {
        SDL_Surface* surface = DrawStripes(kStripes[i], 128, 64);
        if (surface == nullptr || renderer == nullptr) {
            // SDL_FreeSurface accepts null, so one path serves a missing surface and a missing
            // renderer.
            SDL_FreeSurface(surface);
            continue;
        }
        textures_[i] = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (textures_[i] == nullptr) {
            Log::Warning("Frontend", std::string("cannot make a surface texture: ") + SDL_GetError());
            continue;
        }
        SDL_SetTextureBlendMode(textures_[i], SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(textures_[i], SDL_ScaleModeLinear);
    }
}

SurfaceTextures::~SurfaceTextures() {
    for (SDL_Texture* texture : textures_) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
}

SDL_Texture* SurfaceTextures::Find(const std::string& name) {
    for (std::size_t i = 0; i < kStripes.size(); ++i) {
        if (name == kStripes[i].name) {
            return textures_[i];
        }
    }
    // insert reports true for a new name only, so a surface asking every frame logs one line.
    if (reported_.insert(name).second) {
        Log::Warning("Frontend", "no surface texture \"" + name + "\"; the surface keeps its colour");
    }
    return nullptr;
}

// Stripes across the width (the cloth's run from the wall to its hem), a fold's light and shade
// across each, and a darker hem along the far edge.
SDL_Surface* SurfaceTextures::DrawStripes(const Stripes& pattern, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const int stride = surface->pitch / 4;
    // A cloth band and a ground band make one stripe pair. With width 128 and count 5 there are 10
    // bands of 12.8 pixels; u runs from 0.04 to 9.96 and an even whole part means cloth.
    const float band = static_cast<float>(width) / static_cast<float>(pattern.count * 2);
    for (int y = 0; y < height; ++y) {
        // Sampled at pixel centres: with 64 rows, v passes 0.9 from row 58, so the hem is 6 rows
        // deep.
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        const float hem = v > 0.9f ? 0.78f : 1.0f;
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / band;
            const bool cloth = static_cast<int>(std::floor(u)) % 2 == 0;
            const float across = u - std::floor(u); // 0..1 within the stripe
            // Runs from 0.88 at a band's sides to 1.06 in its middle. A channel of 246 would reach
            // about 260 there, and without the clamp below it would spill into the next channel's
            // bits.
            const float fold = 0.88f + 0.18f * std::sin(across * 3.14159265f);
            const SDL_Color c = cloth ? pattern.cloth : pattern.ground;
            const float shade = fold * hem;
            const auto channel = [shade](std::uint8_t value) {
                return static_cast<std::uint32_t>(
                    std::clamp(static_cast<float>(value) * shade, 0.0f, 255.0f));
            };
            pixels[y * stride + x] = (255u << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
        }
    }
    return surface;
}
