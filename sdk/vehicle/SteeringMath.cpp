/*
 * Turns a target point and a target speed into steering, throttle and brake values, working in x
 * and z only so that height plays no part.
 */
#include "sdk/vehicle/SteeringMath.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/Rigidbody.h"
#include "sdk/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

float SteeringMath::AngleTo(const Transform& car, const glm::vec3& point) {
    return AngleFrom(car.position(), PhysicsPose::Heading(PhysicsPose::YawOf(car.rotation())), point);
}

float SteeringMath::AngleFrom(const glm::vec3& from, glm::vec2 heading, const glm::vec3& point) {
    const glm::vec2 to(point.x - from.x, point.z - from.z);
    if (glm::dot(to, to) < 1e-8f) {
        return 0.0f;
    }
    // For a car facing +Z, heading (0, 1) gives right (1, 0), so a point towards +X gets a
    // positive angle.
    const glm::vec2 right(heading.y, -heading.x);
    return std::atan2(glm::dot(to, right), glm::dot(to, heading));
}

float SteeringMath::SteerFor(const CarController& car, float angle, float lookahead) {
    const Rigidbody* body = car.rigidbody();
    const float yawRate = body != nullptr ? body->angularVelocity : 0.0f;
    // The angle still open after `lookahead` seconds at the present yaw rate: 0.3 to close,
    // turning at 0.5 for 0.4 s, leaves 0.1.
    const float error = angle - yawRate * lookahead;
    const float lock = glm::radians(std::max(car.steerAngle, 1.0f));
    return std::clamp(error / lock, -1.0f, 1.0f);
}

void SteeringMath::HoldSpeed(const CarController& car, float desiredKmh, float& throttle, float& brake) {
    const float current = car.forwardSpeed();
    throttle = 0.0f;
    brake = 0.0f;
    // From the desired speed up to 5 above it neither pedal is pressed, so the two do not
    // alternate around the target.
    if (current < desiredKmh) {
        throttle = std::clamp((desiredKmh - current) * 0.15f, 0.2f, 1.0f);
    } else if (current > desiredKmh + 5.0f) {
        brake = std::clamp((current - desiredKmh) / 30.0f, 0.15f, 1.0f);
    }
}

float SteeringMath::Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
