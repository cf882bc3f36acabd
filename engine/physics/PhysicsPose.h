#pragma once
// PhysicsPose: a placement in the ground plane as physics sees it: a world position (Y is carried
// along, never simulated) and a yaw about +Y. Positive yaw turns +Z towards +X, so a yaw of 90°
// faces +X. The helpers here are the one place where that convention is written down.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct PhysicsPose {
    glm::vec3 position{0.0f};
    float yaw = 0.0f; // radians

    /// The twist of `rotation` about world Y, in radians (0 for a half turn about a level axis).
    static float YawOf(const glm::quat& rotation);
    /// `rotation` with its yaw replaced and its tilt (pitch, roll) kept.
    static glm::quat WithYaw(const glm::quat& rotation, float yaw);
    /// The ground direction (x, z) that a yaw faces: (sin yaw, cos yaw).
    static glm::vec2 Heading(float yaw);
    /// The angle brought into [-pi, pi).
    static float WrapAngle(float radians);
    /// Position and yaw blended by `t` (yaw along the shorter way round).
    static PhysicsPose Lerp(const PhysicsPose& from, const PhysicsPose& to, float t);
};
