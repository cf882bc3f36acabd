/*
 * Moves a car's Rigidbody from throttle, steer, brake, handbrake and nitro inputs. A fixed step
 * first settles the inputs, from the player or as other code left them, then Drive turns them into
 * a force along the heading, a damped sideways velocity and a yaw rate, and finally afterUpdate
 * listeners run. The speed and slip readings come from the body's horizontal velocity and the same
 * cached heading that Drive uses. Settings and readings are in km/h, while Drive works in m/s.
 */
#include "sdk/vehicle/CarController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SameBits.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/core/PoseWatch.h"
#include "sdk/vehicle/CarRegistry.h"
#include "sdk/vehicle/PlayerDrivingInput.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace {
// The hook is static and shared between cars, so destroying a car does not empty it; its clearing
// is registered here instead.
StaticState::Registration resetExtensions{[] { CarController::afterEveryUpdate.Clear(); }};

constexpr float kKmhPerMs = 3.6f;
constexpr float kStillSpeed = 0.5f; // m/s below which a car counts as standing

float Clamped(float value, float low, float high) {
    // std::clamp would let NaN through, and one NaN input would spread into the body's velocity.
    // Infinity also gives 0, not the nearer limit.
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}

// A deceleration that brings `speed` towards 0 without passing it within one step.
float Towards0(float speed, float deceleration, float dt) {
    // Needs dt above 0, which Drive checks first. At 0.1 m/s and dt 0.02 the limit is 5 m/s², so a
    // stronger brake ends exactly at 0 instead of pushing the car backwards.
    const float most = std::abs(speed) / dt;
    return -std::copysign(std::min(deceleration, most), speed);
}
} // namespace

void CarController::SetInputs(float newThrottle, float newSteer, float newBrake, bool newHandbrake) {
    throttle = newThrottle;
    steer = newSteer;
    brake = newBrake;
    handbrake = newHandbrake;
}

void CarController::ReleaseInputs() {
    SetInputs(0.0f, 0.0f, 0.0f, false);
    // SetInputs leaves nitro alone, so it has to be cleared separately.
    nitro = false;
}

Rigidbody* CarController::rigidbody() const {
    return body_.Get();
}

float CarController::speed() const {
    const Rigidbody* body = body_.Get();
    // Vertical velocity is left out, so falling or bouncing does not count as speed.
    return body ? glm::length(glm::vec2(body->velocity.x, body->velocity.z)) * kKmhPerMs : 0.0f;
}

glm::vec2 CarController::Heading() const {
    // The yaw is worked out again when the watch reports a changed pose; Taken then marks the new
    // pose as the one the cached heading belongs to.
    if (!headingWatch_.Unchanged(transform())) {
        heading_ = PhysicsPose::Heading(PhysicsPose::YawOf(transform().rotation()));
        headingWatch_.Taken();
    }
    return heading_;
}

float CarController::forwardSpeed() const {
    const Rigidbody* body = body_.Get();
    if (body == nullptr) {
        return 0.0f;
    }
    const glm::vec2 heading = Heading();
    return glm::dot(glm::vec2(body->velocity.x, body->velocity.z), heading) * kKmhPerMs;
}

float CarController::slipAngle() const {
    const Rigidbody* body = body_.Get();
    if (body == nullptr) {
        return 0.0f;
    }
    const glm::vec2 velocity(body->velocity.x, body->velocity.z);
    const glm::vec2 heading = Heading();
    // Repeated reads with the same velocity and heading skip the arccosine. The kept flag stops
    // the initial contents from passing as a result.
    if (slip_.kept && SameBits(slip_.velocity, velocity) && SameBits(slip_.heading, heading)) {
        return slip_.degrees;
    }
    const float length = glm::length(velocity);
    float degrees = 0.0f;
    // Near standstill the direction of travel means little, and at zero the division below would
    // fail, so the slip stays 0.
    if (length >= kStillSpeed) {
        const float angle =
            glm::degrees(std::acos(std::clamp(glm::dot(velocity / length, heading), -1.0f, 1.0f)));
        // Folds reversing onto driving forwards: 170° between velocity and nose reads as 10° of
        // slip, and backing straight up reads as 0.
        degrees = angle > 90.0f ? 180.0f - angle : angle;
    }
    slip_ = {velocity, heading, degrees, true};
    return degrees;
}

void CarController::Awake() {
    body_ = GetComponent<Rigidbody>();
}

void CarController::OnEnable() {
    Engine::Current().GetService<CarRegistry>().Join(*this);
}

void CarController::OnDisable() {
    Engine::Current().GetService<CarRegistry>().Leave(*this);
}

void CarController::FixedUpdate() {
    if (usePlayerInput && PlayerDrivingInput::onFoot) {
        ReleaseInputs(); // the input walks the player; the car gets none
    } else if (usePlayerInput) {
        throttle = PlayerDrivingInput::throttle;
        steer = PlayerDrivingInput::steer;
        brake = PlayerDrivingInput::brake;
        handbrake = PlayerDrivingInput::handbrake;
        nitro = PlayerDrivingInput::nitro;
    }
    // Covers a Rigidbody added after Awake ran.
    if (!body_) {
        body_ = GetComponent<Rigidbody>();
    }
    if (Rigidbody* body = body_.Get()) {
        if (!body->isKinematic) {
            Drive(*body, Time::deltaTime());
        }
    } else if (!reportedMissingBody_) {
        Log::Error("Vehicle", gameObject().Path() + ": CarController needs a Rigidbody on the same object");
        reportedMissingBody_ = true;
    }
    // Runs after Drive, so inputs set by a listener act on the next fixed step. It is also invoked
    // when the body is absent or kinematic.
    afterUpdate.Invoke(*this);
}

void CarController::Update() {
    afterEveryUpdate.Invoke(*this);
}

void CarController::Drive(Rigidbody& body, float dt) {
    if (dt <= 0.0f) {
        return;
    }
    // A mass of 0 or less keeps the Rigidbody's own value.
    if (mass > 0.0f && body.mass != mass) {
        body.mass = mass;
    }
    float gas = Clamped(throttle, -1.0f, 1.0f);
    float pedal = Clamped(brake, 0.0f, 1.0f);
    const float wheel = Clamped(steer, -1.0f, 1.0f);

    const glm::vec2 heading = Heading();
    // Both vectors hold world x and z: a heading of (0, 1) gives a right of (1, 0).
    const glm::vec2 right(heading.y, -heading.x);
    glm::vec2 velocity(body.velocity.x, body.velocity.z);
    const float forward = glm::dot(velocity, heading);
    const float sideways = glm::dot(velocity, right);

    // Once the car is nearly still or rolling back, the brake pedal becomes reverse throttle: a
    // pedal of 0.6 turns into a gas of -0.6. Positive throttle prevents this, so pressing both
    // still brakes.
    if (brakeReverses && pedal > 0.0f && gas <= 0.0f && forward < kStillSpeed) {
        gas = -pedal;
        pedal = 0.0f;
    }
    const float boost = nitro ? std::max(nitroBoost, 0.0f) : 1.0f;
    const float top = std::max(maxSpeed, 0.0f) / kKmhPerMs * boost;
    const float reverseTop = std::max(reverseMaxSpeed, 0.0f) / kKmhPerMs;

    // Acceleration along the heading, m/s².
    float push = 0.0f;
    if (gas > 0.0f) {
        // Throttle against the direction of travel brakes first; engine power takes over within
        // 0.5 m/s of standstill. Dividing the remaining speed by dt caps the push so that one step
        // lands on the top speed without passing it.
        if (forward < -kStillSpeed) {
            push += Towards0(forward, brakeDeceleration * gas, dt);
        } else if (forward < top) {
            push += std::min(acceleration * boost * gas, (top - forward) / dt);
        }
    } else if (gas < 0.0f) {
        if (forward > kStillSpeed) {
            push += Towards0(forward, brakeDeceleration * -gas, dt);
        } else if (forward > -reverseTop) {
            push -= std::min(acceleration * -gas, (forward + reverseTop) / dt);
        }
    }
    // Above the top speed, as when nitro ends, the car is eased down over several steps instead of
    // being cut to the limit.
    if (forward > top) {
        push -= std::min(std::max(coastDeceleration, 0.5f * acceleration), (forward - top) / dt);
    }
    float stopping = brakeDeceleration * pedal + (handbrake ? handbrakeDeceleration : 0.0f);
    if (gas == 0.0f) {
        stopping += coastDeceleration;
    }
    if (stopping > 0.0f) {
        // Braking works on the speed the push will have produced, so the two together cannot cross
        // zero. From rest with a push of 5 m/s² and dt 0.02, that speed is 0.1 m/s, and a strong
        // handbrake cancels exactly 5.
        push += Towards0(forward + push * dt, stopping, dt);
    }
    body.AddForce(glm::vec3(heading.x, 0.0f, heading.y) * (push * std::max(body.mass, 1e-3f)));

    // Grip: sideways velocity dies out; less so when the rear lets go.
    float rate = grip;
    if (handbrake) {
        rate = driftGrip;
    } else if (driftSpeed > 0.0f) {
        // Grip blends towards driftGrip between driftSpeed and maxSpeed: with 80 and 120 km/h,
        // driving at 100 uses the midpoint. The floor of 1 avoids a zero or negative range.
        const float over = (forward * kKmhPerMs - driftSpeed) / std::max(maxSpeed - driftSpeed, 1.0f);
        rate = grip + (driftGrip - grip) * std::clamp(over, 0.0f, 1.0f);
    }
    // Exponential decay gives the same result for one long step as for two half steps. A rate of 5
    // over 0.02 s keeps about 90% of the sideways speed.
    const float kept = sideways * std::exp(-std::max(rate, 0.0f) * dt);
    velocity += right * (kept - sideways);
    // Vertical velocity is untouched, and forward speed is left to the force added above.
    body.velocity.x = velocity.x;
    body.velocity.z = velocity.y;

    // Steering: the yaw rate of a car whose front wheels are turned by `wheel` × steerAngle.
    const float boostTurn = handbrake ? std::max(handbrakeTurnBoost, 0.0f) : 1.0f;
    // The 80° limit keeps the tangent below well away from its jump at 90°.
    const float lock = glm::radians(std::clamp(steerAngle, 0.0f, 80.0f)) * wheel;
    const float cap = glm::radians(std::max(turnRate, 0.0f)) * boostTurn;
    // At 10 m/s, 30° of lock and a 2.5 m wheelbase this asks for about 2.3 rad/s before the cap.
    // The signed forward speed reverses the turn when backing up and gives none at standstill.
    const float wanted =
        std::clamp(forward * std::tan(lock) / std::max(wheelBase, 0.5f) * boostTurn, -cap, cap);
    const float follow = 1.0f - std::exp(-std::max(steerResponse, 0.0f) * dt);
    // The yaw rate closes part of the gap per step: a steerResponse of 10 at dt 0.02 covers about
    // 18%. A response of 0 ignores the wheel.
    body.angularVelocity += (wanted - body.angularVelocity) * follow;
}

void CarController::Reflect(TypeRegistry& registry) {
    registry.Add<CarController>("CarController")
        .Field("throttle", &CarController::throttle)
        .Field("brake", &CarController::brake)
        .Field("steer", &CarController::steer)
        .Field("handbrake", &CarController::handbrake)
        .Field("nitro", &CarController::nitro)
        .Field("usePlayerInput", &CarController::usePlayerInput)
        .Field("brakeReverses", &CarController::brakeReverses)
        .Field("maxSpeed", &CarController::maxSpeed)
        .Field("acceleration", &CarController::acceleration)
        .Field("reverseMaxSpeed", &CarController::reverseMaxSpeed)
        .Field("brakeDeceleration", &CarController::brakeDeceleration)
        .Field("coastDeceleration", &CarController::coastDeceleration)
        .Field("handbrakeDeceleration", &CarController::handbrakeDeceleration)
        .Field("steerAngle", &CarController::steerAngle)
        .Field("turnRate", &CarController::turnRate)
        .Field("wheelBase", &CarController::wheelBase)
        .Field("steerResponse", &CarController::steerResponse)
        .Field("grip", &CarController::grip)
        .Field("driftGrip", &CarController::driftGrip)
        .Field("driftSpeed", &CarController::driftSpeed)
        .Field("handbrakeTurnBoost", &CarController::handbrakeTurnBoost)
        .Field("nitroBoost", &CarController::nitroBoost)
        .Field("mass", &CarController::mass)
        .ReadOnly("speed", &CarController::speed)
        .ReadOnly("slipAngle", &CarController::slipAngle)
        .Operation("ReleaseInputs", &CarController::ReleaseInputs);
}
