#pragma once
// GroundPainter: the desert floor under everything in the top-down view. Three tileable layers are
// synthesised from periodic value noise and multiplied: a detail layer (small dunes, wind ripples,
// grains of sand) repeating every kDetailPeriod, the dune field a race sees (ridges about 28 m
// apart, lit on their windward slopes by the sun at the upper left and shaded on their slip faces)
// and a broad layer (the slow light and shade of big dunes); they are baked once per process into
// one texture that repeats every kTilePeriod. Texels are colour multipliers, averaging one, on the
// camera's background colour, applied to the texture when that colour changes, so a scene recolours
// the sand with one field and that field is the sand's average. A frame draws the few tile quads
// under the picture; nothing is computed per pixel.

#include <SDL.h>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

class GeometryBatch;
class ViewTransform;

class GroundPainter {
public:
    /// Metres covered by one repeat of the detail layer and of the baked tile (ten detail repeats).
    static constexpr float kDetailPeriod = 40.0f;
    static constexpr float kTilePeriod = 400.0f;

    /// Uploads the baked tile to `renderer` (baking it on first use).
    explicit GroundPainter(SDL_Renderer* renderer);
    GroundPainter(const GroundPainter&) = delete;
    GroundPainter& operator=(const GroundPainter&) = delete;
    ~GroundPainter();

    /// Adds the ground seen through `view` on a picture of `screen` pixels, tinted by `sand`.
    void Paint(GeometryBatch& batch, const ViewTransform& view, glm::vec2 screen, glm::vec4 sand) const;

private:
    static constexpr int kDetailSize = 256;
    static constexpr int kBroadSize = 128;
    static constexpr int kTileTexels = 2048;

    struct Bake {
        std::vector<std::uint32_t> pixels; // ARGB multipliers / gain
        float gain = 1.0f;
    };
    static const Bake& Baked();
    static std::vector<glm::vec3> MakeDetail();
    static std::vector<glm::vec3> MakeBroad();

    void Recolour(glm::vec4 sand) const;

    SDL_Texture* texture_ = nullptr;
    float gain_ = 1.0f;
    // The sand colour the texture holds; drawing a new one recolours it (a scene change, not a frame).
    mutable std::vector<std::uint32_t> colouredPixels_;
    mutable SDL_Color color_{0, 0, 0, 0};
    mutable bool colored_ = false;
};
