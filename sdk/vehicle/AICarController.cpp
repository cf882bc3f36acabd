#include "sdk/vehicle/AICarController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/vehicle/CarController.h"
#include "sdk/vehicle/SteeringMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace {
constexpr float kKmhPerMs = 3.6f;
constexpr float kSteerLookahead = 0.3f; // seconds

// How far the route turns at `at`, coming from `from` and going on to `to`: 0 (straight) .. pi.
float TurnAngle(const glm::vec3& from, const glm::vec3& at, const glm::vec3& to) {
    const glm::vec2 in(at.x - from.x, at.z - from.z);
    const glm::vec2 out(to.x - at.x, to.z - at.z);
    const float lengths = glm::length(in) * glm::length(out);
    if (lengths < 1e-6f) {
        return 0.0f;
    }
    return std::acos(std::clamp(glm::dot(in, out) / lengths, -1.0f, 1.0f));
}
} // namespace

void AICarController::RestartRoute() {
    index_ = 0;
    reached_ = false;
}

CarController* AICarController::Car() {
    if (!car_) {
        car_ = GetComponent<CarController>();
    }
    return car_.Get();
}

bool AICarController::Waypoint(int index, glm::vec3& out) const {
    if (index < 0 || index >= static_cast<int>(waypoints.size())) {
        return false;
    }
    const Transform* waypoint = waypoints[static_cast<std::size_t>(index)].Get();
    if (waypoint == nullptr) {
        return false;
    }
    out = waypoint->position();
    return true;
}

void AICarController::Advance(const glm::vec3& position) {
    const int count = static_cast<int>(waypoints.size());
    while (index_ < count) {
        glm::vec3 target;
        if (!Waypoint(index_, target)) {
            ++index_; // a destroyed waypoint is skipped
            continue;
        }
        const float distance = SteeringMath::Distance(position, target);
        bool passed = distance <= waypointRadius;
        // Overshot it a little to the side: it lies behind along the route, so go on.
        glm::vec3 next;
        if (!passed && distance < 3.0f * waypointRadius && Waypoint(index_ + 1, next)) {
            const glm::vec2 onward(next.x - target.x, next.z - target.z);
            const glm::vec2 beyond(position.x - target.x, position.z - target.z);
            passed = glm::dot(onward, beyond) > 0.0f;
        }
        if (!passed) {
            return;
        }
        ++index_;
    }
    reached_ = true;
}

float AICarController::PlannedSpeed(const glm::vec3& position) const {
    const float cruise = std::max(targetSpeed, 0.0f) / kKmhPerMs;
    const float decel = std::max(plannedDeceleration, 0.1f);
    const float keep = std::clamp(cornerSpeedFactor, 0.0f, 1.0f);
    // The fastest speed now from which braking at `decel` over `distance` still gets down to `speed`.
    auto reachable = [decel](float speed, float distance) {
        return std::sqrt(speed * speed + 2.0f * decel * distance);
    };

    float planned = cruise;
    const int last = static_cast<int>(waypoints.size()) - 1;
    glm::vec3 previous = position;
    float travelled = 0.0f;
    int corners = 0;
    for (int i = index_; i <= last; ++i) {
        glm::vec3 at;
        if (!Waypoint(i, at)) {
            continue;
        }
        travelled += SteeringMath::Distance(previous, at);
        glm::vec3 after;
        if (corners < lookahead && i < last && Waypoint(i + 1, after)) {
            const float turn = std::min(TurnAngle(previous, at, after) / glm::half_pi<float>(), 1.0f);
            planned = std::min(planned, reachable(cruise * (1.0f + (keep - 1.0f) * turn), travelled));
            ++corners;
        }
        previous = at;
    }
    planned = std::min(planned, reachable(0.0f, travelled)); // stop at the destination
    return planned * kKmhPerMs;
}

void AICarController::FixedUpdate() {
    CarController* car = Car();
    if (car == nullptr) {
        return;
    }
    const glm::vec3 position = car->transform().position();
    if (!reached_) {
        Advance(position);
    }
    glm::vec3 target;
    if (reached_ || !Waypoint(index_, target)) {
        car->SetInputs(0.0f, 0.0f, 1.0f, false);
        return;
    }
    const float angle = SteeringMath::AngleTo(car->transform(), target);
    const float steer = SteeringMath::SteerFor(*car, angle, kSteerLookahead);
    // Pointing away from the waypoint (just rounded a corner): take it slowly until lined up.
    const float misalignment = std::min(std::abs(angle) / glm::half_pi<float>(), 1.0f);
    const float aligned =
        targetSpeed * (1.0f + (std::clamp(cornerSpeedFactor, 0.0f, 1.0f) - 1.0f) * misalignment);
    float throttle = 0.0f;
    float brake = 0.0f;
    SteeringMath::HoldSpeed(*car, std::min(PlannedSpeed(position), aligned), throttle, brake);
    car->SetInputs(throttle, steer, brake, false);
}

void AICarController::OnDisable() {
    if (CarController* car = car_.Get()) {
        car->ReleaseInputs();
    }
}

void AICarController::Reflect(TypeRegistry& registry) {
    registry.Add<AICarController>("AICarController")
        .Field("waypoints", &AICarController::waypoints)
        .Field("targetSpeed", &AICarController::targetSpeed)
        .Field("waypointRadius", &AICarController::waypointRadius)
        .Field("lookahead", &AICarController::lookahead)
        .Field("cornerSpeedFactor", &AICarController::cornerSpeedFactor)
        .Field("plannedDeceleration", &AICarController::plannedDeceleration)
        .ReadOnly("reachedDestination", &AICarController::reachedDestination)
        .ReadOnly("currentWaypoint", &AICarController::currentWaypoint)
        .Operation("RestartRoute", &AICarController::RestartRoute);
}
