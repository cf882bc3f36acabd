/*
 * Reduces quaternions to a yaw about +Y and puts a yaw back into them. YawOf and Lerp return their
 * angles through WrapAngle, so their results share one range.
 */
#include "engine/physics/PhysicsPose.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

float PhysicsPose::YawOf(const glm::quat& rotation) {
    // The twist about Y of q is (w, 0, y, 0) normalised; its angle is 2 atan2(y, w).
    if (std::abs(rotation.y) < 1e-12f && std::abs(rotation.w) < 1e-12f) {
        return 0.0f;
    }
    return WrapAngle(2.0f * std::atan2(rotation.y, rotation.w));
}

glm::quat PhysicsPose::WithYaw(const glm::quat& rotation, float yaw) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::quat twist = glm::angleAxis(YawOf(rotation), up);
    // Since rotation equals twist * tilt, removing the twist on the left leaves the tilt, and the
    // new yaw must go back on the left.
    const glm::quat tilt = glm::inverse(twist) * rotation;
    return glm::normalize(glm::angleAxis(yaw, up) * tilt);
}

glm::vec2 PhysicsPose::Heading(float yaw) {
    return {std::sin(yaw), std::cos(yaw)};
}

float PhysicsPose::WrapAngle(float radians) {
    const float twoPi = glm::two_pi<float>();
    float wrapped = std::fmod(radians + glm::pi<float>(), twoPi);
    // fmod keeps the sign of its input: -4 gives -0.858, which becomes 5.425 and returns as 2.283.
    if (wrapped < 0.0f) {
        wrapped += twoPi;
    }
    return wrapped - glm::pi<float>();
}

PhysicsPose PhysicsPose::Lerp(const PhysicsPose& from, const PhysicsPose& to, float t) {
    PhysicsPose blended;
    blended.position = glm::mix(from.position, to.position, t);
    // From 170° to -170° the difference of -340° wraps to 20°, so halfway is 180°, returned as
    // -180°.
    blended.yaw = WrapAngle(from.yaw + WrapAngle(to.yaw - from.yaw) * t);
    return blended;
}
