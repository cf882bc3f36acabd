#pragma once
// SteeringMath: how the driving helpers (AICarController, Autopilot) turn "get over there at this
// speed" into the same inputs a player gives. Angles are in radians, positive to the right.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class CarController;
class Transform;

class SteeringMath {
public:
    /// The signed angle from the car's heading to `point` in the ground plane.
    static float AngleTo(const Transform& car, const glm::vec3& point);
    /// The same for a car at `from` whose unit ground heading (x, z) is already known.
    static float AngleFrom(const glm::vec3& from, glm::vec2 heading, const glm::vec3& point);
    /// Steering (-1..1) that closes `angle`, judged `lookahead` seconds ahead on the car's own
    /// turning so that it does not weave.
    static float SteerFor(const CarController& car, float angle, float lookahead);
    /// Throttle and brake that bring the car's forward speed to `desiredKmh`.
    static void HoldSpeed(const CarController& car, float desiredKmh, float& throttle, float& brake);
    /// Ground-plane distance.
    static float Distance(const glm::vec3& a, const glm::vec3& b);
};
