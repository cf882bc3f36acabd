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

    /// A cell of the tile already scaled to the picture, copied pixel for pixel while the view
    /// keeps its scale (the race camera never zooms): SDL's software renderer copies an unscaled
    /// opaque texture many times faster than it stretches one with filtering.
    struct ScaledCell {
        SDL_Texture* texture = nullptr;
        long column = -1, row = -1; // the cell of the tile it holds; -1: none
        std::uint64_t usedFrame = 0;
    };
    bool Recolour(glm::vec4 sand) const;
    SDL_Texture* ScaledCellFor(long column, long row, const SDL_Rect& source, int side) const;
    void ForgetScaledCells() const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    float gain_ = 1.0f;
    // The sand colour the texture holds; drawing a new one recolours it (a scene change, not a frame).
    mutable std::vector<std::uint32_t> colouredPixels_;
    mutable SDL_Color color_{0, 0, 0, 0};
    mutable bool colored_ = false;
    mutable std::vector<ScaledCell> scaled_; // grows to what a picture needs, then is reused
    mutable int scaledSide_ = 0;             // pixels per side of the scaled cells
    mutable float lastCellPixels_ = -1.0f;   // the previous frame's cell size on screen
    mutable std::uint64_t frame_ = 0;
};
