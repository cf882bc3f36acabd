/*
 * Works out chord counts for curves and the unit vectors along a quarter turn.
 */
#include "frontend/render/ArcSegments.h"

#include "engine/core/SaturatingCast.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int ArcSegments::QuarterTurn(float pixels, float perRootPixel, int least) {
    // Radius 16 at 1.5 per root pixel gives 4 * 1.5 = 6 chords; a zero or negative radius gives
    // least.
    return std::clamp(SaturatingCast::Ceil(std::sqrt(std::max(pixels, 0.0f)) * perRootPixel), least, 24);
}

int ArcSegments::Soft(int segments) {
    return std::max(2, segments / 2);
}

glm::vec2 ArcSegments::Direction(int quarter, int i, int segments) {
    const float a = 0.5f * std::numbers::pi_v<float> *
                    (static_cast<float>(quarter) + static_cast<float>(i) / static_cast<float>(segments));
    return {std::cos(a), std::sin(a)};
}
