#pragma once
// ViewTransform: the camera's ground-to-screen mapping as one affine map, read once per frame from
// Camera::WorldToScreenPoint itself, so the renderer can never disagree with the engine about
// where a world point shows. Without a camera the view centres the world origin.

#include <glm/vec2.hpp>

class Camera;

class ViewTransform {
public:
    /// Half the visible height in metres when no camera is enabled.
    static constexpr float kFallbackHalfHeight = 12.0f;

    /// The view of `camera` (nullptr: the fallback) on a picture of `screenSize` pixels.
    static ViewTransform From(const Camera* camera, glm::vec2 screenSize);

    /// A ground point (world x, z) in screen pixels (y down).
    glm::vec2 ToScreen(glm::vec2 ground) const { return origin_ + ground.x * axisX_ + ground.y * axisZ_; }
    /// A ground direction (metres) in screen pixels.
    glm::vec2 DirectionToScreen(glm::vec2 ground) const { return ground.x * axisX_ + ground.y * axisZ_; }
    /// The ground point under a screen pixel.
    glm::vec2 ToGround(glm::vec2 screen) const;
    float pixelsPerMetre() const { return pixelsPerMetre_; }
    /// Screen pixels of one metre along world +X and +Z.
    glm::vec2 axisX() const { return axisX_; }
    glm::vec2 axisZ() const { return axisZ_; }

private:
    glm::vec2 origin_{0.0f};
    glm::vec2 axisX_{1.0f, 0.0f};
    glm::vec2 axisZ_{0.0f, -1.0f};
    float pixelsPerMetre_ = 1.0f;
};
