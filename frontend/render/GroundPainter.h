#pragma once
// GroundPainter: the desert floor under everything in the top-down view. Two tileable textures are
// synthesised once from periodic value noise: a detail layer (small dunes lit from one side, wind
// ripples, grains of sand) and a broad layer (the slow light and shade of big dunes), sampled at
// very different scales so neither repeat shows. Each texel is a colour multiplier (128 = 1.0)
// applied to the camera's background colour, so a scene recolours the sand with one field. The
// per-pixel work is two bilinear lookups along each row; nothing is allocated per frame.
// The textures never change, so they are made on first use and shared by all painters.

#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

class PixelCanvas;
class ViewTransform;

class GroundPainter {
public:
    /// Metres covered by one repeat of each layer.
    static constexpr float kDetailPeriod = 40.0f;
    static constexpr float kBroadPeriod = 420.0f;

    GroundPainter();

    /// Paints the whole canvas as the ground seen through `view`, tinted by `sand`.
    void Paint(PixelCanvas& canvas, const ViewTransform& view, glm::vec4 sand) const;

private:
    static constexpr int kDetailSize = 256;
    static constexpr int kBroadSize = 128;

    static std::vector<std::uint32_t> MakeDetail();
    static std::vector<std::uint32_t> MakeBroad();

    // Packed 0x00RRGGBB multipliers, synthesised once per process and shared by every painter.
    const std::vector<std::uint32_t>& detail_;
    const std::vector<std::uint32_t>& broad_;
};
