#include "sdk/vehicle/AICarController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/vehicle/CarController.h"
#include "sdk/vehicle/ObstacleProbe.h"
#include "sdk/vehicle/SteeringMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace {
constexpr float kKmhPerMs = 3.6f;
constexpr float kSteerLookahead = 0.3f; // seconds
constexpr float kProbeNose = 2.2f;      // metres from the car's centre to where the rays start
constexpr float kLaneSpacing = 1.1f;    // metres between the probe's rays
constexpr float kSwerveAngle = 0.6f;    // radians added at full urgency
constexpr float kSwerveHoldSeconds = 0.8f;
constexpr float kPassingShare = 0.3f; // of kSwerveAngle kept while passing alongside
constexpr float kStopShort = 3.0f;    // metres kept from what cannot be passed
constexpr float kCrawlKmh = 10.0f;    // slow enough to steer round, fast enough to steer at all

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
    started_ = false;
    swerveSide_ = 0;
    swerveHold_ = 0.0f;
}

CarController* AICarController::Car() {
    if (!car_) {
        car_ = GetComponent<CarController>();
    }
    return car_.Get();
}

bool AICarController::Waypoint(int index, glm::vec3& out) const {
    return route_.At(waypoints, index, out);
}

bool AICarController::LinePoint(int index, glm::vec3& out) const {
    if (!Waypoint(index, out)) {
        return false;
    }
    glm::vec3 before = start_;
    glm::vec3 after;
    if (cornerCut <= 0.0f || !(index == 0 || Waypoint(index - 1, before)) || !Waypoint(index + 1, after)) {
        return true;
    }
    const glm::vec2 in(out.x - before.x, out.z - before.z);
    const glm::vec2 onward(after.x - out.x, after.z - out.z);
    if (glm::length(in) < 1e-3f || glm::length(onward) < 1e-3f) {
        return true;
    }
    const glm::vec2 inside = glm::normalize(onward) - glm::normalize(in); // points into the turn
    if (glm::length(inside) < 1e-3f) {
        return true;
    }
    const float turn = std::min(TurnAngle(before, out, after) / glm::half_pi<float>(), 1.0f);
    const glm::vec2 shift = glm::normalize(inside) * (cornerCut * turn);
    out.x += shift.x;
    out.z += shift.y;
    return true;
}

void AICarController::Advance(const glm::vec3& position) {
    const int count = static_cast<int>(waypoints.size());
    while (index_ < count) {
        glm::vec3 target;
        if (!LinePoint(index_, target)) {
            ++index_; // a destroyed waypoint is skipped
            continue;
        }
        const float distance = SteeringMath::Distance(position, target);
        bool passed = distance <= waypointRadius;
        // Overshot it a little to the side: it lies behind along the route, so go on.
        glm::vec3 next;
        if (!passed && distance < 3.0f * waypointRadius && LinePoint(index_ + 1, next)) {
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
    const float cruise = std::max(targetSpeed * pace, 0.0f) / kKmhPerMs;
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
        // With the corners planned, the rest only adds distance, which cannot lower the plan
        // once the stop at the destination is already out of reach of it.
        if (corners >= lookahead && reachable(0.0f, travelled) >= planned) {
            break;
        }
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
    if (!started_) {
        start_ = position;
        started_ = true;
    }
    if (!reached_) {
        Advance(position);
    }
    glm::vec3 target;
    if (reached_ || !LinePoint(index_, target)) {
        car->SetInputs(0.0f, 0.0f, 1.0f, false);
        return;
    }
    float angle = SteeringMath::AngleFrom(position, car->Heading(), target);
    // Pointing away from the line (just rounded a corner): take it slowly until lined up, then
    // accelerate out.
    const float misalignment = std::min(std::abs(angle) / glm::half_pi<float>(), 1.0f);
    const float aligned =
        targetSpeed * pace * (1.0f + (std::clamp(cornerSpeedFactor, 0.0f, 1.0f) - 1.0f) * misalignment);
    float speed = std::min(PlannedSpeed(position), aligned);
    AvoidObstacles(*car, position, angle, speed);
    const float steer = SteeringMath::SteerFor(*car, angle, kSteerLookahead);
    float throttle = 0.0f;
    float brake = 0.0f;
    SteeringMath::HoldSpeed(*car, speed, throttle, brake);
    car->SetInputs(throttle, steer, brake, false);
}

void AICarController::AvoidObstacles(CarController& car, const glm::vec3& position, float& angle,
                                     float& speedKmh) {
    const Rigidbody* body = car.rigidbody();
    if (avoidRange <= 0.0f || body == nullptr) {
        return;
    }
    const float range = avoidRange + car.speed() / kKmhPerMs;
    const ObstacleProbe::Clearance way =
        ObstacleProbe::Look(*body, position, car.Heading(), kProbeNose, kLaneSpacing, range);
    const float ahead = way.Ahead();
    if (ahead >= range) {
        swerveHold_ -= Time::fixedDeltaTime();
        if (swerveHold_ <= 0.0f) {
            swerveSide_ = 0;
        }
        if (swerveSide_ != 0) {
            angle += static_cast<float>(swerveSide_) * kPassingShare * kSwerveAngle;
        }
        return;
    }
    if (swerveSide_ == 0) {
        // The freer side; on a tie the side the route turns to.
        const float left = way.Side(-1);
        const float right = way.Side(1);
        swerveSide_ = std::abs(left - right) > 0.5f ? (right > left ? 1 : -1) : (angle >= 0.0f ? 1 : -1);
    }
    swerveHold_ = kSwerveHoldSeconds;
    const float urgency = 1.0f - ahead / range;
    angle += static_cast<float>(swerveSide_) * kSwerveAngle * (0.4f + 0.6f * urgency);
    const float room = ahead - kStopShort;
    const float stoppable = room > 0.0f ? std::sqrt(2.0f * std::max(plannedDeceleration, 0.1f) * room) : 0.0f;
    const float crawl = room > 0.0f ? kCrawlKmh : 0.0f;
    speedKmh = std::min(speedKmh, std::max(stoppable * kKmhPerMs, crawl));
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
        .Field("pace", &AICarController::pace)
        .Field("cornerCut", &AICarController::cornerCut)
        .Field("avoidRange", &AICarController::avoidRange)
        .ReadOnly("reachedDestination", &AICarController::reachedDestination)
        .ReadOnly("currentWaypoint", &AICarController::currentWaypoint)
        .Operation("RestartRoute", &AICarController::RestartRoute);
}
