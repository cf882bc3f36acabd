/*
 * Defines the one process-wide set of driving inputs, registers a callback that puts them back to
 * rest, and publishes them by name through reflection.
 */
#include "sdk/vehicle/PlayerDrivingInput.h"

#include "engine/core/StaticState.h"
#include "engine/reflect/TypeRegistry.h"

float PlayerDrivingInput::throttle = 0.0f;
float PlayerDrivingInput::steer = 0.0f;
float PlayerDrivingInput::brake = 0.0f;
bool PlayerDrivingInput::handbrake = false;
bool PlayerDrivingInput::nitro = false;
bool PlayerDrivingInput::onFoot = false;

namespace {
// A file-scope object, so registering the reset needs no call from elsewhere. An input added to
// the class also needs its line in Reset(), or its value carries over into the next engine.
StaticState::Registration resetPlayerDrivingInput{[] { PlayerDrivingInput::Reset(); }};
}

void PlayerDrivingInput::Reset() {
    throttle = 0.0f;
    steer = 0.0f;
    brake = 0.0f;
    handbrake = false;
    nitro = false;
    onFoot = false;
}

void PlayerDrivingInput::Reflect(TypeRegistry& registry) {
    registry.Add<PlayerDrivingInput>("PlayerDrivingInput", "")
        .Static("throttle", &PlayerDrivingInput::throttle)
        .Static("steer", &PlayerDrivingInput::steer)
        .Static("brake", &PlayerDrivingInput::brake)
        .Static("handbrake", &PlayerDrivingInput::handbrake)
        .Static("nitro", &PlayerDrivingInput::nitro)
        .Static("onFoot", &PlayerDrivingInput::onFoot);
}
