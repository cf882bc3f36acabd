#pragma once
// Camera: the top-down view of the ground plane. It looks straight down from its Transform's
// position; its yaw (rotation about the vertical) turns the picture, and with yaw 0 world +X is
// to the right of the screen and +Z up. orthographicSize is half the visible height in world
// units (metres); the visible width follows the screen's aspect. The mapping ignores height (Y).
// Screen points are pixels from the top-left corner, y down, like the UI's.
// Camera::main() is the enabled camera on an active object with the highest depth.

#include "engine/core/Component.h"
#include "engine/core/PoseWatch.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class TypeRegistry;

class Camera final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Camera() : Component(false) {}

    /// Half the visible height, world units; values at or below 0 count as a tiny positive size.
    float orthographicSize = 5.0f;
    /// The highest depth among enabled cameras is the main camera.
    float depth = 0.0f;
    glm::vec4 backgroundColor{0.76f, 0.64f, 0.45f, 1.0f};

    /// The main camera, or nullptr when no camera is enabled.
    static Camera* main();

    /// Where a world point shows on a screen of the current Screen size (or the one given).
    glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec2 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
    /// The ground point (y = 0) under a screen point.
    glm::vec3 ScreenToWorldPoint(glm::vec2 screenPoint) const;
    glm::vec3 ScreenToWorldPoint(glm::vec2 screenPoint, glm::vec2 screenSize) const;
    /// Screen pixels per world unit for a screen of that height.
    float PixelsPerUnit(float screenHeight) const;
    /// Radians about the vertical, from the Transform.
    float yaw() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The view's centre and its screen-up and screen-right directions on the ground.
    struct View {
        glm::vec2 centre;
        glm::vec2 up;
        glm::vec2 right;
    };
    /// Kept while the camera's world placement stays as it was: the HUD and the painters ask
    /// for it several times a frame.
    View CurrentView() const;

    mutable View view_{};
    mutable PoseWatch viewWatch_;
};
