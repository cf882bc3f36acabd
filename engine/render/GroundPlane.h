#pragma once
// GroundPlane: how the top-down view reads 3D placements. The ground is the X-Z plane (Y is
// height); a point maps to (x, z). Yaw is the rotation about the vertical, taken as the twist of
// the rotation about world Y, so a camera pitched to look straight down keeps its heading.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class GroundPlane {
public:
    static glm::vec2 ToGround(const glm::vec3& world) { return {world.x, world.z}; }
    static glm::vec3 FromGround(glm::vec2 ground, float height = 0) { return {ground.x, height, ground.y}; }
    /// Radians; positive turns +Z towards +X.
    static float Yaw(const glm::quat& rotation);
    /// The ground direction that the yaw turns +Z to: (sin yaw, cos yaw).
    static glm::vec2 Heading(float yawRadians);
};
