#pragma once
// Autopilot: drives a CarController through a series of targets the way a person would, with the
// same four inputs (throttle, steer, brake, handbrake) and nothing else: it steers at the current
// target with a short lookahead on its own turning, slows for sharp turns (and pulls the handbrake
// for hairpins), and when it has been throttling without moving for stuckSeconds it backs out for
// reverseSeconds with the wheel away from the target, then heads where its nose points for a
// moment before turning back to the target. The targets come from a provider called every fixed
// step (a race returns its active checkpoint, then the finish); when it returns nothing the car
// brakes to a stop and the autopilot reports finished().
//
// A plain object, not a component: the scenario runner, a test or a soak run owns it for as long
// as it drives. It runs right after the car's own update (CarController::afterUpdate), so its
// inputs are used on the next fixed step. While engaged, the car does not read the player's input.

#include "engine/core/Ref.h"

#include <functional>
#include <glm/vec3.hpp>
#include <optional>

class CarController;

class Autopilot {
public:
    /// The position to drive to now, or nothing when there is nowhere left to go.
    using TargetProvider = std::function<std::optional<glm::vec3>()>;

    Autopilot(CarController& car, TargetProvider targets);
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;
    ~Autopilot();

    /// Takes the wheel; the player's input is ignored until Disengage.
    void Engage();
    /// Lets go of the pedals and gives the car back to its previous input.
    void Disengage();
    bool engaged() const { return engaged_; }
    /// The provider has run out of targets.
    bool finished() const { return finished_; }
    /// How many times it had to back out of being stuck.
    int recoveries() const { return recoveries_; }

    float cruiseSpeed = 100.0f;   // km/h on the way to a target straight ahead
    float cornerSpeed = 35.0f;    // km/h for a target at a right angle
    float stuckSeconds = 1.5f;    // throttling below 2 km/h this long counts as stuck
    float reverseSeconds = 1.2f;  // how long it backs out
    float escapeSeconds = 2.5f;   // then, at most this long, it heads where its nose points
    float escapeDistance = 12.0f; // metres it aims ahead of its nose for that
    float lookahead = 0.3f;       // seconds of its own turning it allows for when steering

private:
    void OnCarUpdated(CarController& car);
    void Drive(CarController& car, float dt);

    Ref<CarController> car_;
    TargetProvider targets_;
    bool engaged_ = false;
    bool finished_ = false;
    bool playerInputBefore_ = false;
    float stuckTime_ = 0.0f;
    float reverseLeft_ = 0.0f;
    float reverseSteer_ = 0.0f;
    float escapeLeft_ = 0.0f;
    glm::vec3 escapeTarget_{0.0f};
    float sinceRecovery_ = 1e9f;
    int recoveries_ = 0;
};
