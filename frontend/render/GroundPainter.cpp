#include "frontend/render/GroundPainter.h"

#include "engine/core/SaturatingCast.h"
#include "frontend/render/GeometryBatch.h"
#include "frontend/render/ViewTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <numbers>

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

std::uint32_t Hash(int x, int y, int seed) {
    auto h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^
             static_cast<std::uint32_t>(seed) * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return h ^ (h >> 15);
}

float Lattice(int x, int y, int period, int seed) {
    const int wx = ((x % period) + period) % period;
    const int wy = ((y % period) + period) % period;
    return static_cast<float>(Hash(wx, wy, seed) & 0xFFFFu) / 65535.0f;
}

// Smooth value noise over the unit square tile with `cells` lattice cells per side: tileable.
float TileNoise(float u, float v, int cells, int seed) {
    const float x = u * static_cast<float>(cells);
    const float y = v * static_cast<float>(cells);
    const auto ix = static_cast<int>(std::floor(x));
    const auto iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix);
    float fy = y - static_cast<float>(iy);
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    const float a = Lattice(ix, iy, cells, seed);
    const float b = Lattice(ix + 1, iy, cells, seed);
    const float c = Lattice(ix, iy + 1, cells, seed);
    const float d = Lattice(ix + 1, iy + 1, cells, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float TileFbm(float u, float v, int cells, int octaves, int seed) {
    float sum = 0.0f;
    float amplitude = 0.5f;
    float norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * TileNoise(u, v, cells << o, seed + o * 17);
        norm += amplitude;
        amplitude *= 0.5f;
    }
    return sum / norm;
}

// Warm shading: shadows go towards brown-red, lit faces towards pale yellow.
glm::vec3 WarmShade(float light) {
    const glm::vec3 shadow{0.80f, 0.68f, 0.60f};
    const glm::vec3 lit{1.10f, 1.08f, 1.03f};
    const float t = std::clamp(light * 0.5f + 0.5f, 0.0f, 1.0f);
    return shadow + (lit - shadow) * t;
}

// Height field sampled with a finite difference to light it from the upper left.
template <class Height>
float Lighting(Height&& height, float u, float v, float step, float strength) {
    const float dx = height(u + step, v) - height(u - step, v);
    const float dy = height(u, v + step) - height(u, v - step);
    const glm::vec2 light = glm::normalize(glm::vec2(-0.7f, 0.6f));
    return std::clamp((dx * light.x + dy * light.y) * strength, -1.0f, 1.0f);
}

} // namespace

std::vector<glm::vec3> GroundPainter::MakeDetail() {
    std::vector<glm::vec3> texels(static_cast<std::size_t>(kDetailSize) * kDetailSize);
    const float step = 1.0f / kDetailSize;
    auto dunes = [](float u, float v) { return TileFbm(u, v, 3, 3, 11); };
    for (int y = 0; y < kDetailSize; ++y) {
        for (int x = 0; x < kDetailSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * step;
            const float v = (static_cast<float>(y) + 0.5f) * step;
            const float light = Lighting(dunes, u, v, step * 2.0f, 40.0f);
            // Wind ripples: whole wave counts per tile keep them seamless; noise bends their crests.
            const float warp = TileFbm(u, v, 8, 3, 23) * 3.0f;
            const float wave = std::sin(kTau * (61.0f * u + 23.0f * v + warp));
            const float rippleStrength = std::clamp(TileFbm(u, v, 3, 2, 31) * 2.2f - 0.7f, 0.0f, 1.0f);
            const float ripple = (wave > 0 ? wave * wave : -0.6f * wave * wave) * rippleStrength;
            const float grain = static_cast<float>(Hash(x, y, 7) & 0xFF) / 255.0f - 0.5f;
            glm::vec3 shade = WarmShade(light * 0.22f + ripple * 0.32f);
            shade *= 1.0f + grain * 0.05f;
            texels[static_cast<std::size_t>(y) * kDetailSize + x] = shade;
        }
    }
    return texels;
}

std::vector<glm::vec3> GroundPainter::MakeBroad() {
    std::vector<glm::vec3> texels(static_cast<std::size_t>(kBroadSize) * kBroadSize);
    const float step = 1.0f / kBroadSize;
    auto dunes = [](float u, float v) { return TileFbm(u, v, 3, 3, 5); };
    for (int y = 0; y < kBroadSize; ++y) {
        for (int x = 0; x < kBroadSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * step;
            const float v = (static_cast<float>(y) + 0.5f) * step;
            const float light = Lighting(dunes, u, v, step, 14.0f);
            const float height = dunes(u, v);
            texels[static_cast<std::size_t>(y) * kBroadSize + x] =
                WarmShade(light * 0.8f) * (0.94f + 0.12f * height);
        }
    }
    return texels;
}

const GroundPainter::Bake& GroundPainter::Baked() {
    static const Bake bake = [] {
        const std::vector<glm::vec3> detail = MakeDetail();
        const std::vector<glm::vec3> broad = MakeBroad();
        constexpr int n = kTileTexels;
        // The broad layer widened to the tile's columns once per broad row; rows are then blended
        // per texel row, and the detail layer is read at the nearest texel (it repeats ten times).
        std::vector<glm::vec3> wide(static_cast<std::size_t>(kBroadSize) * n);
        for (int y = 0; y < kBroadSize; ++y) {
            for (int x = 0; x < n; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) * kBroadSize / n - 0.5f;
                const float fu = std::floor(u);
                const float t = u - fu;
                const int a = (static_cast<int>(fu) + kBroadSize) % kBroadSize, b = (a + 1) % kBroadSize;
                const glm::vec3 left = broad[static_cast<std::size_t>(y * kBroadSize + a)];
                const glm::vec3 right = broad[static_cast<std::size_t>(y * kBroadSize + b)];
                wide[static_cast<std::size_t>(y) * n + x] = left + (right - left) * t;
            }
        }
        std::vector<float> shades(static_cast<std::size_t>(n) * n * 3);
        float brightest = 1e-3f;
        const float detailPerTexel = static_cast<float>(kDetailSize) * (kTilePeriod / kDetailPeriod) / n;
        for (int y = 0; y < n; ++y) {
            const float v = (static_cast<float>(y) + 0.5f) * kBroadSize / n - 0.5f;
            const float fv = std::floor(v);
            const float t = v - fv;
            const int a = (static_cast<int>(fv) + kBroadSize) % kBroadSize, b = (a + 1) % kBroadSize;
            const glm::vec3* top = &wide[static_cast<std::size_t>(a) * n];
            const glm::vec3* bottom = &wide[static_cast<std::size_t>(b) * n];
            const int dy = static_cast<int>((static_cast<float>(y) + 0.5f) * detailPerTexel) % kDetailSize;
            const glm::vec3* detailRow = &detail[static_cast<std::size_t>(dy) * kDetailSize];
            float* out = &shades[static_cast<std::size_t>(y) * n * 3];
            for (int x = 0; x < n; ++x) {
                const int dx =
                    static_cast<int>((static_cast<float>(x) + 0.5f) * detailPerTexel) % kDetailSize;
                const glm::vec3 m = (top[x] + (bottom[x] - top[x]) * t) * detailRow[dx];
                out[3 * x] = m.x;
                out[3 * x + 1] = m.y;
                out[3 * x + 2] = m.z;
                brightest = std::max(brightest, std::max(m.x, std::max(m.y, m.z)));
            }
        }
        // Texels hold multiplier / brightest, so they fit a byte; the sand colour is scaled back up.
        Bake out;
        out.gain = brightest;
        out.pixels.resize(static_cast<std::size_t>(n) * n);
        const float scale = 255.0f / brightest;
        for (std::size_t i = 0; i < out.pixels.size(); ++i) {
            auto channel = [&](std::size_t k) {
                return static_cast<std::uint32_t>(std::min(shades[3 * i + k] * scale + 0.5f, 255.0f));
            };
            out.pixels[i] = 0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
        }
        return out;
    }();
    return bake;
}

GroundPainter::GroundPainter(SDL_Renderer* renderer) {
    const Bake& bake = Baked();
    gain_ = bake.gain;
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTileTexels,
                                 kTileTexels);
    if (texture_ != nullptr) {
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    }
}

GroundPainter::~GroundPainter() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

// The texture holds the sand itself, not multipliers: plain copies are the software renderer's
// fastest path. A new sand colour (a new scene's camera) recolours it once.
void GroundPainter::Recolour(glm::vec4 tint) const {
    const SDL_Color c = GeometryBatch::ToColor(tint);
    if (colored_ && c.r == color_.r && c.g == color_.g && c.b == color_.b) {
        return;
    }
    const Bake& bake = Baked();
    colouredPixels_.resize(bake.pixels.size());
    for (std::size_t i = 0; i < bake.pixels.size(); ++i) {
        const std::uint32_t p = bake.pixels[i];
        const std::uint32_t r = ((p >> 16) & 0xFFu) * c.r / 255u, g = ((p >> 8) & 0xFFu) * c.g / 255u,
                            b = (p & 0xFFu) * c.b / 255u;
        colouredPixels_[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
    SDL_UpdateTexture(texture_, nullptr, colouredPixels_.data(), kTileTexels * 4);
    color_ = c;
    colored_ = true;
}

void GroundPainter::Paint(GeometryBatch& batch, const ViewTransform& view, glm::vec2 screen,
                          glm::vec4 sand) const {
    const glm::vec4 tint{glm::min(glm::vec3(sand) * gain_, glm::vec3(1.0f)), 1.0f};
    if (texture_ == nullptr) {
        glm::vec2 corners[4] = {{0, 0}, {screen.x, 0}, screen, {0, screen.y}};
        const glm::vec2 uvs[4] = {};
        batch.UseTexture(nullptr);
        batch.AddQuad(corners, uvs, glm::vec4(glm::vec3(sand), 1.0f));
        return;
    }
    // Cells of the tile under the picture, each at most about 512 pixels across: SDL's software
    // renderer loses precision on triangles much larger than the picture.
    float cell = kTilePeriod;
    while (cell * view.pixelsPerMetre() > 512.0f && cell > kTilePeriod / 64.0f) {
        cell *= 0.5f;
    }
    glm::vec2 low{1e30f}, high{-1e30f};
    for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(screen.x, 0), screen, glm::vec2(0, screen.y)}) {
        const glm::vec2 g = view.ToGround(corner);
        low = glm::min(low, g);
        high = glm::max(high, g);
    }
    // A camera far out (or at NaN) shows no ground: cell indices there would overflow.
    constexpr float kFarMetres = 1e12f;
    const bool near = std::abs(low.x) < kFarMetres && std::abs(low.y) < kFarMetres &&
                      std::abs(high.x) < kFarMetres && std::abs(high.y) < kFarMetres;
    if (!near) {
        return;
    }
    const auto i0 = SaturatingCast::Floor<long>(low.x / cell),
               i1 = SaturatingCast::Floor<long>(high.x / cell);
    const auto j0 = SaturatingCast::Floor<long>(low.y / cell),
               j1 = SaturatingCast::Floor<long>(high.y / cell);
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > 4096) {
        return; // zoomed out past any sense; the clear colour shows
    }
    batch.UseTexture(texture_);
    const auto perTile = static_cast<long>(std::lround(kTilePeriod / cell));
    const float step = 1.0f / static_cast<float>(perTile);
    // Texture v runs against world z, so an unturned camera shows the texture upright and its cells
    // can be plain scaled copies (far cheaper than textured triangles in SDL's software renderer).
    // Half a texel in from the tile's edges: the software renderer reads past the last texel at 1.
    constexpr float kInset = 0.5f / kTileTexels;
    const bool upright = std::abs(view.axisX().y) < 1e-4f && std::abs(view.axisZ().x) < 1e-4f &&
                         view.axisX().x > 0.0f && view.axisZ().y < 0.0f;
    batch.Flush();
    Recolour(tint);
    auto wrap = [perTile](long k) { return ((k % perTile) + perTile) % perTile; };
    for (long j = j0; j <= j1; ++j) {
        // Cell row j spans z from j * cell up; its top edge (highest z) is texture row v0.
        const float v0 = std::max(static_cast<float>(perTile - 1 - wrap(j)) * step, kInset);
        const float v1 = std::min(v0 + step, 1.0f - kInset);
        for (long i = i0; i <= i1; ++i) {
            const float u0 = std::max(static_cast<float>(wrap(i)) * step, kInset);
            const float u1 = std::min(u0 + step, 1.0f - kInset);
            const glm::vec2 origin{static_cast<float>(i) * cell, static_cast<float>(j) * cell};
            const glm::vec2 corners[4] = {view.ToScreen(origin + glm::vec2(0, cell)),
                                          view.ToScreen(origin + glm::vec2(cell)),
                                          view.ToScreen(origin + glm::vec2(cell, 0)), view.ToScreen(origin)};
            if (upright) {
                // Whole texels of the cell: tiles meet without a seam.
                const int texels = kTileTexels / static_cast<int>(perTile);
                const SDL_Rect source{static_cast<int>(wrap(i)) * texels,
                                      static_cast<int>(perTile - 1 - wrap(j)) * texels, texels, texels};
                // Whole pixels, so neighbouring cells neither overlap nor leave a seam.
                const int left = SaturatingCast::Round(corners[0].x),
                          top = SaturatingCast::Round(corners[0].y);
                const SDL_Rect target{left, top, SaturatingCast::Round(corners[2].x) - left,
                                      SaturatingCast::Round(corners[2].y) - top};
                SDL_RenderCopy(batch.renderer(), texture_, &source, &target);
                continue;
            }
            const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            batch.AddQuad(corners, uvs, glm::vec4(1.0f));
        }
    }
}
