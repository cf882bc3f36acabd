/*
 * Turns button presses into the shared PlayerDrivingInput values. Each press or release stores its
 * flag and then publishes the whole set, so the held buttons overwrite whatever those five inputs
 * contained. Nothing is written between events.
 */
#include "sdk/vehicle/DrivingControls.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/vehicle/PlayerDrivingInput.h"

void DrivingControls::PressThrottle(bool pressed) {
    throttle_ = pressed;
    Publish();
}

void DrivingControls::PressBrake(bool pressed) {
    brake_ = pressed;
    Publish();
}

void DrivingControls::PressLeft(bool pressed) {
    left_ = pressed;
    Publish();
}

void DrivingControls::PressRight(bool pressed) {
    right_ = pressed;
    Publish();
}

void DrivingControls::PressHandbrake(bool pressed) {
    handbrake_ = pressed;
    Publish();
}

void DrivingControls::PressNitro(bool pressed) {
    nitro_ = pressed;
    Publish();
}

void DrivingControls::ReleaseAll() {
    throttle_ = brake_ = left_ = right_ = handbrake_ = nitro_ = false;
    Publish();
}

// The shared inputs keep their last values, so without this a button held while the controls are
// disabled would go on driving the car.
void DrivingControls::OnDisable() {
    ReleaseAll();
}

void DrivingControls::Publish() const {
    PlayerDrivingInput::throttle = throttle_ ? 1.0f : 0.0f;
    PlayerDrivingInput::brake = brake_ ? 1.0f : 0.0f;
    // Left and right held together cancel out: 1 - 1 = 0. Releasing one then steers fully towards
    // the other, as both flags are remembered.
    PlayerDrivingInput::steer = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
    PlayerDrivingInput::handbrake = handbrake_;
    PlayerDrivingInput::nitro = nitro_;
}

void DrivingControls::Reflect(TypeRegistry& registry) {
    registry.Add<DrivingControls>("DrivingControls")
        .Operation("PressThrottle", &DrivingControls::PressThrottle)
        .Operation("PressBrake", &DrivingControls::PressBrake)
        .Operation("PressLeft", &DrivingControls::PressLeft)
        .Operation("PressRight", &DrivingControls::PressRight)
        .Operation("PressHandbrake", &DrivingControls::PressHandbrake)
        .Operation("PressNitro", &DrivingControls::PressNitro)
        .Operation("ReleaseAll", &DrivingControls::ReleaseAll);
}
