/*
 * Samples the camera at the world origin and one metre along X and Z to get an origin and two
 * axes, and solves those axes backwards for ToGround.
 */
#include "frontend/render/ViewTransform.h"

#include "engine/render/Camera.h"

#include <cmath>
#include <glm/geometric.hpp>

ViewTransform ViewTransform::From(const Camera* camera, glm::vec2 screenSize) {
    ViewTransform view;
    if (camera == nullptr) {
        // A picture 1080 pixels high gives 1080 / 24 = 45 pixels per metre.
        const float scale = screenSize.y / (2.0f * kFallbackHalfHeight);
        view.origin_ = screenSize * 0.5f;
        view.axisX_ = {scale, 0.0f};
        view.axisZ_ = {0.0f, -scale};
    } else {
        view.origin_ = camera->WorldToScreenPoint(glm::vec3(0.0f), screenSize);
        view.axisX_ = camera->WorldToScreenPoint(glm::vec3(1.0f, 0.0f, 0.0f), screenSize) - view.origin_;
        view.axisZ_ = camera->WorldToScreenPoint(glm::vec3(0.0f, 0.0f, 1.0f), screenSize) - view.origin_;
    }
    // The root of the screen area of one square metre, so rotation does not change it.
    view.pixelsPerMetre_ = std::sqrt(std::abs(view.axisX_.x * view.axisZ_.y - view.axisX_.y * view.axisZ_.x));
    return view;
}

glm::vec2 ViewTransform::ToGround(glm::vec2 screen) const {
    const glm::vec2 d = screen - origin_;
    const float det = axisX_.x * axisZ_.y - axisX_.y * axisZ_.x;
    // Parallel or zero axes have no inverse; the world origin is returned instead of dividing by
    // zero.
    if (std::abs(det) < 1e-12f) {
        return glm::vec2(0.0f);
    }
    return glm::vec2((d.x * axisZ_.y - d.y * axisZ_.x) / det, (axisX_.x * d.y - axisX_.y * d.x) / det);
}
