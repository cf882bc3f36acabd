#include "sdk/vehicle/Autopilot.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsPose.h"
#include "sdk/vehicle/CarController.h"
#include "sdk/vehicle/SteeringMath.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <utility>

Autopilot::Autopilot(CarController& car, TargetProvider targets) : car_(car), targets_(std::move(targets)) {}

Autopilot::~Autopilot() {
    Disengage();
}

void Autopilot::Engage() {
    CarController* car = car_.Get();
    if (engaged_ || car == nullptr) {
        return;
    }
    engaged_ = true;
    finished_ = false;
    stuckTime_ = 0.0f;
    reverseLeft_ = 0.0f;
    escapeLeft_ = 0.0f;
    sinceRecovery_ = 1e9f;
    playerInputBefore_ = car->usePlayerInput;
    car->usePlayerInput = false;
    car->afterUpdate.Add(*this, &Autopilot::OnCarUpdated);
    Drive(*car, 0.0f); // inputs for the very next step
}

void Autopilot::Disengage() {
    if (!engaged_) {
        return;
    }
    engaged_ = false;
    if (CarController* car = car_.Get()) {
        car->afterUpdate.Remove(*this, &Autopilot::OnCarUpdated);
        car->ReleaseInputs();
        car->usePlayerInput = playerInputBefore_;
    }
}

void Autopilot::OnCarUpdated(CarController& car) {
    Drive(car, Time::deltaTime());
}

void Autopilot::Drive(CarController& car, float dt) {
    const std::optional<glm::vec3> target = targets_ ? targets_() : std::nullopt;
    if (!target) {
        finished_ = true;
        // Brake while rolling forward, else hold the handbrake: a brake pedal held at a standstill
        // or rolling back would reverse a car whose brake reverses.
        const bool rollingForward = car.forwardSpeed() > 1.0f;
        car.SetInputs(0.0f, 0.0f, rollingForward ? 1.0f : 0.0f, !rollingForward);
        return;
    }
    finished_ = false;
    sinceRecovery_ += dt;
    if (reverseLeft_ > 0.0f) {
        reverseLeft_ -= dt;
        car.SetInputs(-1.0f, reverseSteer_, 0.0f, false);
        if (reverseLeft_ <= 0.0f) {
            // Then go where the nose now points for a while, as a driver pulling out would.
            const glm::vec3 from = car.transform().position();
            const glm::vec2 nose = PhysicsPose::Heading(PhysicsPose::YawOf(car.transform().rotation()));
            escapeTarget_ = from + glm::vec3(nose.x, 0.0f, nose.y) * escapeDistance;
            escapeLeft_ = escapeSeconds;
        }
        return;
    }
    glm::vec3 aim = *target;
    if (escapeLeft_ > 0.0f) {
        escapeLeft_ -= dt;
        if (SteeringMath::Distance(car.transform().position(), escapeTarget_) < 3.0f) {
            escapeLeft_ = 0.0f;
        } else {
            aim = escapeTarget_;
        }
    }

    const float angle = SteeringMath::AngleTo(car.transform(), aim);
    const float steer = SteeringMath::SteerFor(car, angle, lookahead);
    const float bend = std::abs(angle);
    // Full cruise up to 15° off, corner speed from 90°; slower still when close and far off line.
    const float share = std::clamp((bend - glm::radians(15.0f)) / glm::radians(75.0f), 0.0f, 1.0f);
    float desired = cruiseSpeed + (cornerSpeed - cruiseSpeed) * share;
    if (bend > glm::radians(45.0f) && SteeringMath::Distance(car.transform().position(), aim) < 15.0f) {
        desired = std::min(desired, 0.6f * cornerSpeed);
    }
    if (escapeLeft_ > 0.0f) {
        desired = std::min(desired, cornerSpeed);
    }
    float throttle = 0.0f;
    float brake = 0.0f;
    SteeringMath::HoldSpeed(car, desired, throttle, brake);
    const float speed = car.speed();
    const bool hairpin = bend > glm::radians(110.0f) && speed > 20.0f && speed < 70.0f;

    if (throttle > 0.1f && speed < 2.0f) {
        stuckTime_ += dt;
    } else {
        stuckTime_ = 0.0f;
    }
    if (stuckTime_ >= stuckSeconds) {
        stuckTime_ = 0.0f;
        reverseLeft_ = reverseSeconds;
        // Back up with the wheel away from the target; when stuck again soon after, keep the
        // same side, so that the turns add up instead of rocking to and fro.
        if (sinceRecovery_ > 6.0f) {
            reverseSteer_ = steer >= 0.0f ? -1.0f : 1.0f;
        }
        sinceRecovery_ = 0.0f;
        ++recoveries_;
        car.SetInputs(-1.0f, reverseSteer_, 0.0f, false);
        return;
    }
    car.SetInputs(throttle, steer, brake, hairpin);
}
