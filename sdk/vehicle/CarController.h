#pragma once
// CarController: a top-down arcade car on the Rigidbody of its object. Every fixed step it turns
// its inputs into motion:
//  - throttle pushes along the heading up to maxSpeed (reverseMaxSpeed backwards; nitro multiplies
//    both acceleration and top speed by nitroBoost); brake, handbrake and coasting slow it down;
//  - steering sets the yaw rate like a car's front wheels would: proportional to the forward speed
//    (none when standing), steerAngle at full lock over wheelBase, capped at turnRate;
//  - grip kills sideways velocity at a rate (1/s). Under the handbrake, or above driftSpeed, the
//    rear lets go (driftGrip), so the heading turns faster than the velocity: the car slides and
//    its slip angle grows.
// A disabled controller applies nothing: the car coasts on its Rigidbody's drag.
// Inputs come from the fields (AI, autopilot, scripts) or, with usePlayerInput, from
// PlayerDrivingInput, except while the player is on foot (PlayerDrivingInput::onFoot): then the
// player's car rests. See docs/driving.md for the tuning fields.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/PoseWatch.h"

#include <glm/vec2.hpp>

class Rigidbody;
class TypeRegistry;

class CarController : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    // Inputs, read every fixed step.
    float throttle = 0.0f; // -1 (reverse) .. 1
    float brake = 0.0f;    // 0 .. 1
    float steer = 0.0f;    // -1 (left) .. 1 (right)
    bool handbrake = false;
    bool nitro = false;
    /// Reads the inputs from PlayerDrivingInput (the player's car).
    bool usePlayerInput = false;
    /// Brake held at a standstill drives backwards (for controls without a reverse pedal).
    bool brakeReverses = false;

    // Tuning, set per car.
    float maxSpeed = 120.0f;            // km/h
    float acceleration = 8.0f;          // m/s² at full throttle
    float reverseMaxSpeed = 25.0f;      // km/h
    float brakeDeceleration = 20.0f;    // m/s² at full brake
    float coastDeceleration = 1.5f;     // m/s² with no pedal
    float handbrakeDeceleration = 4.0f; // m/s²
    float steerAngle = 30.0f;           // degrees of front-wheel lock
    float turnRate = 100.0f;            // degrees/s, the most the car yaws
    float wheelBase = 2.6f;             // metres
    float steerResponse = 10.0f;        // 1/s: how fast the yaw rate follows the wheel
    float grip = 14.0f;                 // 1/s: how fast sideways sliding dies out
    float driftGrip = 1.5f;             // 1/s: the same under the handbrake or above driftSpeed
    float driftSpeed = 0.0f;            // km/h above which grip fades to driftGrip; 0: never
    float handbrakeTurnBoost = 1.5f;    // yaw-rate factor under the handbrake
    float nitroBoost = 1.4f;            // acceleration and top-speed factor with nitro
    float mass = 1200.0f;               // kg, given to the Rigidbody; 0 leaves the Rigidbody's own

    /// Called at the end of every fixed-step update, after the car has applied its inputs.
    Signal<CarController&> afterUpdate;
    /// Called at the end of every frame's update of every active car controller: how a game mode
    /// extends all cars at once. Cleared when a fresh engine starts.
    static inline Signal<CarController&> afterEveryUpdate;

    void SetInputs(float throttle, float steer, float brake, bool handbrake);
    /// Throttle, brake and steering to rest; handbrake and nitro off.
    void ReleaseInputs();

    /// km/h: the body's speed in m/s × 3.6.
    float speed() const;
    /// km/h along the heading; negative when rolling backwards.
    float forwardSpeed() const;
    /// Degrees between the heading and the velocity, 0..90 (reversing counts from the rear); 0
    /// when nearly still.
    float slipAngle() const;
    /// The Rigidbody being driven, or nullptr.
    Rigidbody* rigidbody() const;
    /// The unit heading on the ground (x, z). Several components ask for it every frame, so it is
    /// kept while the car's world placement stays as it was.
    glm::vec2 Heading() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Drive(Rigidbody& body, float dt);

    Ref<Rigidbody> body_;
    mutable glm::vec2 heading_{0.0f};
    mutable PoseWatch headingWatch_;
    // The slip angle, asked for by the marks, the dust and the sound each frame, kept while the
    // velocity and the heading it came from read the same bits.
    struct KeptSlip {
        glm::vec2 velocity{0.0f};
        glm::vec2 heading{0.0f};
        float degrees = 0.0f;
        bool kept = false;
    };
    mutable KeptSlip slip_;
    bool reportedMissingBody_ = false;
};
