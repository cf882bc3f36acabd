#include "engine/render/GroundPlane.h"

#include <cmath>

float GroundPlane::Yaw(const glm::quat& rotation) {
    // The twist about Y of q is (w, 0, y, 0) normalised; its angle is 2 atan2(y, w).
    if (std::abs(rotation.y) < 1e-12f && std::abs(rotation.w) < 1e-12f) {
        return 0.0f; // a half turn about a horizontal axis has no defined heading
    }
    return 2.0f * std::atan2(rotation.y, rotation.w);
}

glm::vec2 GroundPlane::Heading(float yawRadians) {
    return {std::sin(yawRadians), std::cos(yawRadians)};
}
