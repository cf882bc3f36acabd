#include "frontend/render/GroundPainter.h"

#include "frontend/render/PixelCanvas.h"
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

std::uint32_t PackMultiplier(glm::vec3 multiplier) {
    auto channel = [](float m) { return static_cast<std::uint32_t>(std::clamp(m * 128.0f, 0.0f, 255.0f)); };
    return channel(multiplier.x) << 16 | channel(multiplier.y) << 8 | channel(multiplier.z);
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

struct Sample {
    int x, y, z;
};

// Bilinear lookup in a square power-of-two texture; u, v in texels (16.16 fixed point).
inline Sample Bilinear(const std::uint32_t* texture, int size, std::int64_t u, std::int64_t v) {
    const int mask = size - 1;
    const auto x = static_cast<int>(u >> 16) & mask;
    const auto y = static_cast<int>(v >> 16) & mask;
    const auto fx = static_cast<int>((u >> 8) & 0xFF);
    const auto fy = static_cast<int>((v >> 8) & 0xFF);
    const std::uint32_t a = texture[y * size + x];
    const std::uint32_t b = texture[y * size + ((x + 1) & mask)];
    const std::uint32_t c = texture[((y + 1) & mask) * size + x];
    const std::uint32_t d = texture[((y + 1) & mask) * size + ((x + 1) & mask)];
    auto mix = [&](int shift) {
        const int ta = static_cast<int>((a >> shift) & 0xFF), tb = static_cast<int>((b >> shift) & 0xFF);
        const int tc = static_cast<int>((c >> shift) & 0xFF), td = static_cast<int>((d >> shift) & 0xFF);
        const int top = ta * 256 + (tb - ta) * fx;
        const int bottom = tc * 256 + (td - tc) * fx;
        return (top * 256 + (bottom - top) * fy) >> 16;
    };
    return {mix(16), mix(8), mix(0)};
}

} // namespace

GroundPainter::GroundPainter()
    : detail_([]() -> const std::vector<std::uint32_t>& {
          static const std::vector<std::uint32_t> texels = MakeDetail();
          return texels;
      }()),
      broad_([]() -> const std::vector<std::uint32_t>& {
          static const std::vector<std::uint32_t> texels = MakeBroad();
          return texels;
      }()) {}

std::vector<std::uint32_t> GroundPainter::MakeDetail() {
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(kDetailSize) * kDetailSize);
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
            texels[static_cast<std::size_t>(y) * kDetailSize + x] = PackMultiplier(shade);
        }
    }
    return texels;
}

std::vector<std::uint32_t> GroundPainter::MakeBroad() {
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(kBroadSize) * kBroadSize);
    const float step = 1.0f / kBroadSize;
    auto dunes = [](float u, float v) { return TileFbm(u, v, 3, 3, 5); };
    for (int y = 0; y < kBroadSize; ++y) {
        for (int x = 0; x < kBroadSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * step;
            const float v = (static_cast<float>(y) + 0.5f) * step;
            const float light = Lighting(dunes, u, v, step, 14.0f);
            const float height = dunes(u, v);
            const glm::vec3 shade = WarmShade(light * 0.8f) * (0.94f + 0.12f * height);
            texels[static_cast<std::size_t>(y) * kBroadSize + x] = PackMultiplier(shade);
        }
    }
    return texels;
}

void GroundPainter::Paint(PixelCanvas& canvas, const ViewTransform& view, glm::vec4 sand) const {
    const int base[3] = {static_cast<int>(std::clamp(sand.x, 0.0f, 1.0f) * 255.0f),
                         static_cast<int>(std::clamp(sand.y, 0.0f, 1.0f) * 255.0f),
                         static_cast<int>(std::clamp(sand.z, 0.0f, 1.0f) * 255.0f)};
    const glm::vec2 origin = view.ToGround({0.5f, 0.5f});
    const glm::vec2 stepX = view.ToGround({1.5f, 0.5f}) - origin;
    const glm::vec2 stepY = view.ToGround({0.5f, 1.5f}) - origin;
    const double detailScale = kDetailSize / kDetailPeriod * 65536.0;
    const double broadScale = kBroadSize / kBroadPeriod * 65536.0;
    // Keep the fixed-point coordinates small: start each row within one repeat.
    auto wrapped = [](double metres, double period) { return metres - std::floor(metres / period) * period; };
    const auto du = static_cast<std::int64_t>(std::llround(stepX.x * detailScale));
    const auto dv = static_cast<std::int64_t>(std::llround(stepX.y * detailScale));
    const auto bu = static_cast<std::int64_t>(std::llround(stepX.x * broadScale));
    const auto bv = static_cast<std::int64_t>(std::llround(stepX.y * broadScale));
    for (int y = canvas.clipTop(); y < canvas.clipBottom(); ++y) {
        const glm::vec2 start = origin + stepY * static_cast<float>(y);
        // Texture v runs with world z; coordinates step by whole fixed-point increments per pixel.
        auto su = static_cast<std::int64_t>(wrapped(start.x, kDetailPeriod) * detailScale);
        auto sv = static_cast<std::int64_t>(wrapped(start.y, kDetailPeriod) * detailScale);
        auto tu = static_cast<std::int64_t>(wrapped(start.x, kBroadPeriod) * broadScale);
        auto tv = static_cast<std::int64_t>(wrapped(start.y, kBroadPeriod) * broadScale);
        std::uint32_t* line = canvas.row(y);
        // The broad layer changes over tens of pixels: sample it every kBroadStep pixels and blend
        // linearly between samples (8.8 fixed point).
        constexpr int kBroadStep = 8;
        Sample next = Bilinear(broad_.data(), kBroadSize, tu, tv);
        for (int x0 = 0; x0 < canvas.width(); x0 += kBroadStep) {
            const Sample from = next;
            tu += bu * kBroadStep;
            tv += bv * kBroadStep;
            next = Bilinear(broad_.data(), kBroadSize, tu, tv);
            const int end = std::min(x0 + kBroadStep, canvas.width());
            for (int x = x0; x < end; ++x, su += du, sv += dv) {
                const int t = (x - x0) * (256 / kBroadStep);
                const int br = from.x * 256 + (next.x - from.x) * t;
                const int bg = from.y * 256 + (next.y - from.y) * t;
                const int bb = from.z * 256 + (next.z - from.z) * t;
                const Sample d = Bilinear(detail_.data(), kDetailSize, su, sv);
                const int r =
                    std::min(255, static_cast<int>((static_cast<std::int64_t>(base[0]) * d.x * br) >> 22));
                const int g =
                    std::min(255, static_cast<int>((static_cast<std::int64_t>(base[1]) * d.y * bg) >> 22));
                const int bl =
                    std::min(255, static_cast<int>((static_cast<std::int64_t>(base[2]) * d.z * bb) >> 22));
                line[x] = 0xFF000000u | static_cast<std::uint32_t>(r) << 16 |
                          static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(bl);
            }
        }
    }
}
