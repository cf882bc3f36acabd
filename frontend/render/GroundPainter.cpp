#include "frontend/render/GroundPainter.h"

#include "engine/core/SaturatingCast.h"
#include "frontend/render/GeometryBatch.h"
#include "frontend/render/ViewTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/vector_double3.hpp>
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

// The race's dune field: transverse ridges about 28 m apart, each a long windward slope up to a
// sharp brink and a short steep slip face. A slow warp bends the crest lines and an amplitude field
// leaves flat sand between dune groups. Both vary slowly, so they are sampled on a coarse grid and
// read bilinearly per texel; the ridges themselves are worked out per texel for crisp brinks.
constexpr int kDuneGrid = 256;
constexpr float kRidgesU = 11.0f; // whole ridge counts across the tile keep it seamless
constexpr float kRidgesV = 9.0f;
constexpr float kWindward = 0.74f; // share of a ridge's spacing taken by its windward slope

struct DuneCell {
    float warp = 0.0f;   // ridge phase added here
    float relief = 0.0f; // light per unit of slope: the ridges' height times how they face the sun
};

std::vector<DuneCell> MakeDuneGrid() {
    constexpr int n = kDuneGrid;
    std::vector<DuneCell> grid(static_cast<std::size_t>(n) * n);
    const float step = 1.0f / n;
    auto at = [&grid](int x, int y) -> DuneCell& {
        return grid[static_cast<std::size_t>((y + n) % n) * n + static_cast<std::size_t>((x + n) % n)];
    };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) * step, v = static_cast<float>(y) * step;
            at(x, y).warp = TileFbm(u, v, 4, 2, 41) * 3.0f + TileFbm(u, v, 16, 1, 43) * 0.12f;
        }
    }
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) * step, v = static_cast<float>(y) * step;
            // The ridges rise along +phase; texture v runs down the picture, and the sun stands at
            // its upper left, as the shapes' shadows have it.
            const glm::vec2 grad{kRidgesU + (at(x + 1, y).warp - at(x - 1, y).warp) / (2.0f * step),
                                 kRidgesV + (at(x, y + 1).warp - at(x, y - 1).warp) / (2.0f * step)};
            const float facing =
                glm::dot(grad, glm::normalize(glm::vec2(1.0f, 1.0f))) / std::max(glm::length(grad), 1e-3f);
            const float groups = TileFbm(u, v, 5, 2, 47);
            // The views without a camera (the menus) look at the world origin: a calm flat there.
            const glm::vec2 fromOrigin = glm::min(glm::vec2(u, v), glm::vec2(1.0f) - glm::vec2(u, v));
            const float calm = std::clamp(
                (glm::length(fromOrigin) * GroundPainter::kTilePeriod - 30.0f) / 40.0f, 0.0f, 1.0f);
            const float t = std::clamp((groups - 0.2f) / 0.3f, 0.0f, 1.0f) * calm;
            at(x, y).relief = t * t * (3.0f - 2.0f * t) * facing * 0.25f;
        }
    }
    return grid;
}

// One ridge's slope across its spacing (0..1), tabulated once: a rise that eases towards the brink,
// then a slip face steepest at its top that fades into the next dune's foot. The brink is softened
// over about 30 cm so its line does not stair-step.
constexpr int kProfileSteps = 1024;

std::vector<float> MakeRidgeProfile() {
    auto slopeAt = [](float at) {
        if (at < kWindward) {
            return (1.3f - 0.6f * at / kWindward) / kWindward;
        }
        const float q = (at - kWindward) / (1.0f - kWindward);
        return -1.6f * std::pow(1.0f - q, 0.6f) / (1.0f - kWindward);
    };
    constexpr float kBrink = 0.012f;
    std::vector<float> profile(kProfileSteps);
    for (int i = 0; i < kProfileSteps; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / kProfileSteps;
        profile[static_cast<std::size_t>(i)] = slopeAt(t);
        if (std::abs(t - kWindward) < kBrink) {
            const float s = (t - kWindward + kBrink) / (2.0f * kBrink);
            const float w = s * s * (3.0f - 2.0f * s);
            const float before = slopeAt(kWindward - kBrink), after = slopeAt(kWindward + kBrink);
            profile[static_cast<std::size_t>(i)] = before + (after - before) * w;
        }
    }
    return profile;
}

// Light on the dune surface at texel (u, v) of the tile: about +0.4 on the sunward windward
// slopes, down to -1 on the slip faces just under the brink, 0 on flat sand.
float DuneLight(const std::vector<DuneCell>& grid, const std::vector<float>& profile, float u, float v) {
    const float gx = u * kDuneGrid, gy = v * kDuneGrid;
    const int x0 = static_cast<int>(gx), y0 = static_cast<int>(gy);
    const float fx = gx - static_cast<float>(x0), fy = gy - static_cast<float>(y0);
    const int x1 = (x0 + 1) % kDuneGrid, y1 = (y0 + 1) % kDuneGrid;
    const DuneCell& a = grid[static_cast<std::size_t>(y0 % kDuneGrid) * kDuneGrid + x0 % kDuneGrid];
    const DuneCell& b = grid[static_cast<std::size_t>(y0 % kDuneGrid) * kDuneGrid + x1];
    const DuneCell& c = grid[static_cast<std::size_t>(y1) * kDuneGrid + x0 % kDuneGrid];
    const DuneCell& d = grid[static_cast<std::size_t>(y1) * kDuneGrid + x1];
    auto mix = [&](float DuneCell::*m) {
        const float top = a.*m + (b.*m - a.*m) * fx;
        return top + ((c.*m + (d.*m - c.*m) * fx) - top) * fy;
    };
    const float relief = mix(&DuneCell::relief);
    if (relief == 0.0f) {
        return 0.0f; // flat sand
    }
    const float phase = kRidgesU * u + kRidgesV * v + mix(&DuneCell::warp);
    const float t = phase - std::floor(phase);
    const float slope = profile[std::min(static_cast<std::size_t>(t * kProfileSteps), profile.size() - 1)];
    return std::clamp(slope * relief, -1.0f, 1.0f);
}

// Dune light as a colour multiplier: the slip faces fall into a warm, deep shade.
glm::vec3 DuneShade(float light) {
    const glm::vec3 shade{0.74f, 0.63f, 0.55f};
    const glm::vec3 lit{1.06f, 1.04f, 1.00f};
    return light >= 0.0f ? glm::vec3(1.0f) + (lit - glm::vec3(1.0f)) * light
                         : glm::vec3(1.0f) + (glm::vec3(1.0f) - shade) * light;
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
        glm::vec3 brightest{1e-3f};
        glm::dvec3 sum{0.0};
        const float detailPerTexel = static_cast<float>(kDetailSize) * (kTilePeriod / kDetailPeriod) / n;
        const std::vector<DuneCell> dunes = MakeDuneGrid();
        const std::vector<float> ridge = MakeRidgeProfile();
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
                const float light = DuneLight(dunes, ridge, (static_cast<float>(x) + 0.5f) / n,
                                              (static_cast<float>(y) + 0.5f) / n);
                const glm::vec3 m = (top[x] + (bottom[x] - top[x]) * t) * detailRow[dx] * DuneShade(light);
                out[3 * x] = m.x;
                out[3 * x + 1] = m.y;
                out[3 * x + 2] = m.z;
                brightest = glm::max(brightest, m);
                sum += glm::dvec3(m);
            }
        }
        // The multipliers are divided by their average, per channel, so flat sand shows the camera's
        // colour itself and the shading only moves light and hue about it. Texels then hold
        // multiplier / gain (the brightest multiplier), so they fit a byte; the colour is scaled back up.
        const glm::vec3 mean = glm::vec3(sum / (static_cast<double>(n) * n));
        const glm::vec3 peak = brightest / mean;
        Bake out;
        out.gain = std::max(peak.x, std::max(peak.y, peak.z));
        out.pixels.resize(static_cast<std::size_t>(n) * n);
        const glm::vec3 scale = 255.0f / (mean * out.gain);
        for (std::size_t i = 0; i < out.pixels.size(); ++i) {
            auto channel = [&](std::size_t k) {
                return static_cast<std::uint32_t>(
                    std::min(shades[3 * i + k] * scale[static_cast<glm::length_t>(k)] + 0.5f, 255.0f));
            };
            out.pixels[i] = 0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
        }
        return out;
    }();
    return bake;
}

GroundPainter::GroundPainter(SDL_Renderer* renderer) : renderer_(renderer) {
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
    ForgetScaledCells();
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

// The texture holds the sand itself, not multipliers: plain copies are the software renderer's
// fastest path. A new sand colour (a new scene's camera) recolours it once. Texels hold
// multiplier / gain, so each channel is scaled back by the sand colour times the gain and only the
// brightest lit slopes clip: the sand's average stays close to the camera's colour.
bool GroundPainter::Recolour(glm::vec4 sand) const {
    const SDL_Color c = GeometryBatch::ToColor(sand);
    if (colored_ && c.r == color_.r && c.g == color_.g && c.b == color_.b) {
        return false;
    }
    // Channel factors in 1/256ths.
    auto factor = [this](std::uint8_t channel) {
        return static_cast<std::uint32_t>(std::lround(static_cast<float>(channel) * gain_ * 256.0f / 255.0f));
    };
    const std::uint32_t fr = factor(c.r), fg = factor(c.g), fb = factor(c.b);
    auto scaled = [](std::uint32_t texel, std::uint32_t f) { return std::min((texel * f) >> 8, 255u); };
    const Bake& bake = Baked();
    colouredPixels_.resize(bake.pixels.size());
    for (std::size_t i = 0; i < bake.pixels.size(); ++i) {
        const std::uint32_t p = bake.pixels[i];
        colouredPixels_[i] = 0xFF000000u | scaled((p >> 16) & 0xFFu, fr) << 16 |
                             scaled((p >> 8) & 0xFFu, fg) << 8 | scaled(p & 0xFFu, fb);
    }
    SDL_UpdateTexture(texture_, nullptr, colouredPixels_.data(), kTileTexels * 4);
    color_ = c;
    colored_ = true;
    return true;
}

void GroundPainter::ForgetScaledCells() const {
    for (ScaledCell& cell : scaled_) {
        if (cell.texture != nullptr) {
            SDL_DestroyTexture(cell.texture);
        }
    }
    scaled_.clear();
    scaledSide_ = 0;
}

// The tile's cell (`column`, `row`) scaled to `side` pixels, drawn on first use into the least
// recently used texture of the pool; nullptr when targets are not supported or the pool is full
// of this frame's cells.
SDL_Texture* GroundPainter::ScaledCellFor(long column, long row, const SDL_Rect& source, int side) const {
    constexpr std::size_t kMostCells = 128;
    if (side != scaledSide_) {
        ForgetScaledCells();
        scaledSide_ = side;
    }
    ScaledCell* spare = nullptr;
    for (ScaledCell& cell : scaled_) {
        if (cell.column == column && cell.row == row) {
            cell.usedFrame = frame_;
            return cell.texture;
        }
        if (cell.usedFrame != frame_ && (spare == nullptr || cell.usedFrame < spare->usedFrame)) {
            spare = &cell;
        }
    }
    if (spare == nullptr) {
        if (scaled_.size() >= kMostCells || !SDL_RenderTargetSupported(renderer_)) {
            return nullptr;
        }
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
        if (texture == nullptr) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        scaled_.push_back(ScaledCell{texture, -1, -1, 0});
        spare = &scaled_.back();
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, spare->texture) != 0) {
        return nullptr;
    }
    const SDL_Rect whole{0, 0, side, side};
    SDL_RenderCopy(renderer_, texture_, &source, &whole);
    SDL_SetRenderTarget(renderer_, previous);
    spare->column = column;
    spare->row = row;
    spare->usedFrame = frame_;
    return spare->texture;
}

void GroundPainter::Paint(GeometryBatch& batch, const ViewTransform& view, glm::vec2 screen,
                          glm::vec4 sand) const {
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
    if (Recolour(sand)) {
        ForgetScaledCells();
    }
    // Scaled cells are kept while the cell's size on screen stays that of the frame before; a
    // zooming view stretches the tile's cells straight onto the picture.
    ++frame_;
    const float cellPixels = cell * view.pixelsPerMetre();
    const bool reuse = upright && cellPixels == lastCellPixels_;
    lastCellPixels_ = cellPixels;
    // Whole pixels, rounded up: neighbouring cells overlap by at most a pixel and leave no seam.
    const auto side = static_cast<int>(std::ceil(cellPixels));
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
                if (SDL_Texture* scaled = reuse ? ScaledCellFor(wrap(i), wrap(j), source, side) : nullptr) {
                    const SDL_Rect at{target.x, target.y, side, side};
                    SDL_RenderCopy(batch.renderer(), scaled, nullptr, &at);
                    continue;
                }
                SDL_RenderCopy(batch.renderer(), texture_, &source, &target);
                continue;
            }
            const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            batch.AddQuad(corners, uvs, glm::vec4(1.0f));
        }
    }
}
