#include "frontend/ui/SpriteLibrary.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <numbers>

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::uint32_t Pack(glm::vec3 shade, float alpha) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(alpha) << 24 | byte(shade.x) << 16 | byte(shade.y) << 8 | byte(shade.z);
}

std::uint32_t* Row(SDL_Surface* surface, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

// Rolling dune crests, 0..1 of the picture's height from its bottom edge, for ridge `k` (0 is the
// farthest); `u` runs 0..1 across. A second harmonic leans each crest like a dune's slip face.
float DuneCrest(float u, int k) {
    const float kf = static_cast<float>(k);
    const float t = u * kTwoPi * (1.1f + 0.45f * kf) + kf * 2.1f;
    const float base = 0.72f - 0.24f * kf;
    return base + (0.075f - 0.01f * kf) * (std::sin(t) + 0.38f * std::sin(2.0f * t + 0.9f)) +
           0.02f * std::sin(u * kTwoPi * 3.3f + kf);
}

} // namespace

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer) {
    coin_ = Upload(renderer, DrawCoin(128));
    dunes_ = Upload(renderer, DrawDunes(1024, 384));
    soundOn_ = Upload(renderer, DrawSpeaker(96, true));
    soundOff_ = Upload(renderer, DrawSpeaker(96, false));
    arrow_ = Upload(renderer, DrawArrow(128));
}

SpriteLibrary::~SpriteLibrary() {
    for (SDL_Texture* texture : {coin_, dunes_, soundOn_, soundOff_, arrow_}) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
}

SDL_Texture* SpriteLibrary::Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        Log::Warning("Frontend", std::string("cannot make a sprite texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* SpriteLibrary::Find(const std::string& name) const {
    if (name == "coin") {
        return coin_;
    }
    if (name == "arrow") {
        return arrow_;
    }
    if (name == "icon_sound_on") {
        return soundOn_;
    }
    if (name == "icon_sound_off") {
        return soundOff_;
    }
    if (name.find("dune") != std::string::npos) {
        return dunes_;
    }
    return nullptr;
}

void SpriteLibrary::ReportMissing(const std::string& name) {
    if (reported_.insert(name).second) {
        Log::Warning("Frontend", "no picture for the sprite \"" + name + "\"; it shows as a plain rectangle");
    }
}

// A coin seen face on: a rim, a raised face lit from the upper left, a groove and a star.
SDL_Surface* SpriteLibrary::DrawCoin(int size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        std::uint32_t* row = Row(surface, y);
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p =
                (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f - half) / half;
            const float r = glm::length(p);
            const float edge = std::clamp((1.0f - r) * half + 0.5f, 0.0f, 1.0f);
            if (edge <= 0.0f) {
                row[x] = 0;
                continue;
            }
            const float light =
                std::clamp(0.5f - 0.5f * glm::dot(p, glm::normalize(glm::vec2(1, 1))), 0.0f, 1.0f);
            float shade = 0.80f + 0.20f * light; // the face
            if (r > 0.84f) {
                shade = 0.70f + 0.25f * (1.0f - light); // the rim, lit from the other side
            } else if (r > 0.66f && r < 0.72f) {
                shade = 0.72f; // the groove
            }
            // A five-pointed star in the middle, pressed in.
            const float angle = std::atan2(p.x, -p.y);
            const float spoke =
                std::abs(std::fmod(angle + kTwoPi, kTwoPi / 5.0f) - kTwoPi / 10.0f) / (kTwoPi / 10.0f);
            const float starRadius = 0.22f + 0.26f * (1.0f - spoke);
            if (r < starRadius) {
                shade = 0.74f + 0.12f * light;
            }
            row[x] = Pack(glm::vec3(shade), edge);
        }
    }
    return surface;
}

// Three ridges of dunes, far to near: far ones paler, near ones deeper, each lit at its crest.
SDL_Surface* SpriteLibrary::DrawDunes(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    const float h = static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = Row(surface, y);
        const float fromBottom = (h - static_cast<float>(y) - 0.5f) / h;
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            glm::vec3 shade(0.0f);
            float alpha = 0.0f;
            for (int k = 0; k < 3; ++k) {
                const float crest = DuneCrest(u, k);
                const float coverage = std::clamp((crest - fromBottom) * h + 0.5f, 0.0f, 1.0f);
                if (coverage <= 0.0f) {
                    continue;
                }
                const float depth = static_cast<float>(k) / 2.0f;
                const float crestLight =
                    1.0f + 0.06f * std::clamp(1.0f - (crest - fromBottom) * 6.0f, 0.0f, 1.0f);
                // Near ridges deeper and warmer (less blue) than far ones.
                const glm::vec3 ridge =
                    glm::min(glm::vec3(1.0f - 0.13f * depth, 0.95f - 0.17f * depth, 0.91f - 0.22f * depth) *
                                 crestLight,
                             glm::vec3(1.0f));
                shade = ridge * coverage + shade * (1.0f - coverage);
                alpha = coverage + alpha * (1.0f - coverage);
            }
            row[x] = Pack(alpha > 0.0f ? shade / alpha : glm::vec3(0.0f), alpha);
        }
    }
    return surface;
}

// A loudspeaker: a box and a cone, with two sound waves (on) or a cross (off).
SDL_Surface* SpriteLibrary::DrawSpeaker(int size, bool on) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    const float unit = static_cast<float>(size);
    auto segment = [](glm::vec2 p, glm::vec2 a, glm::vec2 b) {
        const glm::vec2 ab = b - a;
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t));
    };
    for (int y = 0; y < size; ++y) {
        std::uint32_t* row = Row(surface, y);
        for (int x = 0; x < size; ++x) {
            // Coordinates 0..1 across the icon; distances in icon units (1/size a pixel).
            const glm::vec2 p = (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / unit;
            const glm::vec2 q = p - glm::vec2(0.5f);
            // The box and the cone as one polygon, by its half-planes.
            const float box = std::max(std::abs(q.x + 0.27f) - 0.08f, std::abs(q.y) - 0.11f);
            const float cone =
                std::max({-(q.x + 0.19f), q.x - 0.02f, std::abs(q.y) - (0.11f + (q.x + 0.19f) * 1.2f)});
            float d = std::min(box, cone);
            if (on) {
                for (const float radius : {0.16f, 0.30f}) {
                    const glm::vec2 c = q - glm::vec2(-0.02f, 0.0f);
                    const float arc = std::abs(glm::length(c) - radius) - 0.035f;
                    const float wedge = std::abs(std::atan2(c.y, c.x)) - 0.8f;
                    d = std::min(d, std::max(arc, wedge * radius));
                }
            } else {
                const float cross = std::min(segment(q, {0.12f, -0.13f}, {0.36f, 0.13f}),
                                             segment(q, {0.12f, 0.13f}, {0.36f, -0.13f})) -
                                    0.035f;
                d = std::min(d, cross);
            }
            row[x] = Pack(glm::vec3(1.0f), std::clamp(0.5f - d * unit, 0.0f, 1.0f));
        }
    }
    return surface;
}

// An arrowhead pointing right: a broad chevron with a notched tail, white inside a dark rim.
SDL_Surface* SpriteLibrary::DrawArrow(int size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    const float unit = static_cast<float>(size);
    // Signed distance (icon units, negative inside) to the arrow: the tip at the right, two
    // barbs at the left corners and a notch between them, as the intersection of half-planes.
    auto distance = [](glm::vec2 q) {
        const glm::vec2 below = glm::normalize(glm::vec2(0.42f, 0.80f)); // the lower edge's normal
        const glm::vec2 above{below.x, -below.y};
        const glm::vec2 tip{0.40f, 0.0f};
        const float outer = std::max(glm::dot(q - tip, below), glm::dot(q - tip, above));
        const glm::vec2 notch{-0.14f, 0.0f};
        const float cut = -std::max(glm::dot(q - notch, below), glm::dot(q - notch, above));
        return std::max({outer, cut, -(q.x + 0.40f)});
    };
    for (int y = 0; y < size; ++y) {
        std::uint32_t* row = Row(surface, y);
        for (int x = 0; x < size; ++x) {
            const glm::vec2 q =
                (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / unit - 0.5f;
            const float d = distance(q) * unit; // pixels, negative inside
            const float rim = 0.07f * unit;     // the dark border's width
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float face = std::clamp(0.5f - (d + rim), 0.0f, 1.0f);
            const float light = 0.92f + 0.08f * std::clamp(0.5f - q.y, 0.0f, 1.0f);
            row[x] = Pack(glm::vec3(0.12f + (light - 0.12f) * face), coverage);
        }
    }
    return surface;
}
