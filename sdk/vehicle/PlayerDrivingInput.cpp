#include "sdk/vehicle/PlayerDrivingInput.h"

#include "engine/core/StaticState.h"

float PlayerDrivingInput::throttle = 0.0f;
float PlayerDrivingInput::steer = 0.0f;
float PlayerDrivingInput::brake = 0.0f;
bool PlayerDrivingInput::handbrake = false;
bool PlayerDrivingInput::nitro = false;

namespace {
StaticState::Registration resetPlayerDrivingInput{[] { PlayerDrivingInput::Reset(); }};
}

void PlayerDrivingInput::Reset() {
    throttle = 0.0f;
    steer = 0.0f;
    brake = 0.0f;
    handbrake = false;
    nitro = false;
}
