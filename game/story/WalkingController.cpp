/*
 * Each fixed step turns one pair of inputs, forward and turn, into velocities on the Rigidbody;
 * the pair comes from PlayerDrivingInput or, while the autopilot is engaged, from AutopilotInputs.
 * Move applies the pair and OnDisable undoes its effects. Enabling and disabling the component
 * also switches the shared onFoot flag, and walking_ remembers the last animator value so that it
 * is written only on a change.
 */
#include "game/story/WalkingController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/vehicle/PlayerDrivingInput.h"
#include "sdk/vehicle/SteeringMath.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace {

// The autopilot turns on the spot for a target this far off its nose before it walks on.
const float kTurnOnTheSpot = glm::radians(70.0f);
// The angle off the nose at which it turns at the full rate.
const float kFullTurn = glm::radians(30.0f);

} // namespace

void WalkingController::SetOnFoot(bool onFoot) {
    SetEnabled(onFoot);
}

void WalkingController::OnEnable() {
    PlayerDrivingInput::onFoot = true;
}

void WalkingController::SetAutopilotWalk(bool engaged, std::optional<glm::vec3> target) {
    autopilot_ = engaged;
    // A target passed along with a release is dropped, so target_ holds a value only while the
    // autopilot is engaged.
    target_ = engaged ? target : std::nullopt;
}

void WalkingController::FixedUpdate() {
    Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    if (body == nullptr || body->isKinematic) {
        return;
    }
    float forward = 0.0f;
    float turn = 0.0f;
    if (autopilot_) {
        AutopilotInputs(forward, turn);
    } else {
        forward = std::clamp(PlayerDrivingInput::throttle, -1.0f, 1.0f);
        turn = std::clamp(PlayerDrivingInput::steer, -1.0f, 1.0f);
    }
    Move(*body, forward, turn);
}

void WalkingController::AutopilotInputs(float& forward, float& turn) const {
    // Both inputs keep the zeros FixedUpdate gave them, so the character stands.
    if (!target_ || SteeringMath::Distance(transform().position(), *target_) <= arriveDistance) {
        return;
    }
    const float angle = SteeringMath::AngleTo(transform(), *target_);
    // The turn eases off as the nose comes round: 15 degrees off gives 0.5, 30 or more gives the
    // full 1. At 50 degrees it walks while turning fully; at 90 it only turns.
    turn = std::clamp(angle / kFullTurn, -1.0f, 1.0f);
    forward = std::abs(angle) < kTurnOnTheSpot ? 1.0f : 0.0f;
}

void WalkingController::Move(Rigidbody& body, float forward, float turn) {
    const glm::vec2 heading = PhysicsPose::Heading(PhysicsPose::YawOf(transform().rotation()));
    const float speed = std::max(walkSpeed, 0.0f) * forward;
    // The heading is a 2D vector on the ground, so its y goes to world z. velocity.y is left
    // alone, so walking does not cancel a fall.
    body.velocity.x = heading.x * speed;
    body.velocity.z = heading.y * speed;
    body.angularVelocity = glm::radians(std::max(turnRate, 0.0f)) * turn;
    const bool walking = forward != 0.0f || turn != 0.0f;
    if (walking != walking_) {
        walking_ = walking;
        if (Animator* animator = gameObject().GetComponent<Animator>()) {
            animator->SetBool(walkParameter, walking);
        }
    }
}

void WalkingController::OnDisable() {
    PlayerDrivingInput::onFoot = false;
    if (Rigidbody* body = gameObject().GetComponent<Rigidbody>()) {
        // Once the component is off no Move follows to replace the last velocities, so they are
        // cleared here.
        body->velocity = glm::vec3(0.0f);
        body->angularVelocity = 0.0f;
    }
    if (walking_) {
        walking_ = false;
        if (Animator* animator = gameObject().GetComponent<Animator>()) {
            animator->SetBool(walkParameter, false); // shown again, it stands
        }
    }
}

void WalkingController::Reflect(TypeRegistry& registry) {
    registry.Add<WalkingController>("WalkingController")
        .Field("walkSpeed", &WalkingController::walkSpeed)
        .Field("turnRate", &WalkingController::turnRate)
        .Field("arriveDistance", &WalkingController::arriveDistance)
        .Field("walkParameter", &WalkingController::walkParameter)
        .ReadOnly("autopilotEngaged", &WalkingController::autopilotEngaged)
        .Operation("SetOnFoot", &WalkingController::SetOnFoot);
}
