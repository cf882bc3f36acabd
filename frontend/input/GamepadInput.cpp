/*
 * Follows one game controller and turns its events into two outputs: menu key names set on the
 * engine's Device, and driving values written to PlayerDrivingInput. Handle updates the stored pad
 * state and then calls Publish, which writes all five driving fields at once. The left stick
 * passes through AxisValue first, and the same result feeds both the menu steps and the steering.
 */
#include "frontend/input/GamepadInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformService.h"
#include "sdk/vehicle/PlayerDrivingInput.h"

#include <algorithm>
#include <cmath>

GamepadInput::~GamepadInput() {
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
    }
}

float GamepadInput::AxisValue(int raw) {
    // -32768 / 32767 falls just below -1, hence the clamp.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float magnitude = std::abs(value);
    if (magnitude < kDeadZone) {
        return 0.0f;
    }
    // The rest of the travel is stretched to the full range so the value starts from 0 at the edge
    // of the dead zone: 0.575 of full travel gives (0.575 - 0.15) / 0.85 = 0.5.
    return std::copysign((magnitude - kDeadZone) / (1.0f - kDeadZone), value);
}

const char* GamepadInput::KeyName(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return "pad a";
    case SDL_CONTROLLER_BUTTON_B:
        return "pad b";
    case SDL_CONTROLLER_BUTTON_BACK:
        return "pad back";
    case SDL_CONTROLLER_BUTTON_START:
        return "pad start";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return "pad up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return "pad down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return "pad left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return "pad right";
    default:
        // X has no name here, so it works the nitro without pressing a menu key.
        return nullptr;
    }
}

void GamepadInput::StepStick(Engine& engine, int axis, float value) {
    int& last = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickStepX_ : stickStepY_;
    // The threshold applies to the value after the dead zone is removed. Going 0.6, 0.9, 0.4, 0.6
    // steps at the first and last values only, because 0.4 resets the step to 0; a jump straight
    // from right to left also counts as a new step.
    const int step = value > kStepThreshold ? 1 : value < -kStepThreshold ? -1 : 0;
    if (step != 0 && step != last) {
        // Stick y grows downwards, as the screen's does.
        const char* name = axis == SDL_CONTROLLER_AXIS_LEFTX ? (step > 0 ? "pad right" : "pad left")
                                                             : (step > 0 ? "pad down" : "pad up");
        engine.GetService<PlatformService>().device().SetKeyDown(name);
    }
    last = step;
}

bool GamepadInput::Handle(Engine& engine, const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // The first pad to open is kept, and further ones are ignored while it is held.
        if (controller_ == nullptr) {
            // In an added event, which is a device index; in a removed event it is an instance id,
            // so the removal below compares it with the open pad's joystick id.
            controller_ = SDL_GameControllerOpen(event.cdevice.which);
            if (controller_ != nullptr) {
                Log::Info("Frontend",
                          std::string("game controller connected: ") +
                              (SDL_GameControllerName(controller_) ? SDL_GameControllerName(controller_)
                                                                   : "unnamed"));
            }
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ != nullptr &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
            // The driving state is zeroed and published, or the car would go on with the last
            // throttle and steering of a pad that is gone.
            steer_ = throttle_ = brake_ = 0.0f;
            handbrake_ = nitro_ = false;
            Publish();
        }
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        const float value = AxisValue(event.caxis.value);
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            StepStick(engine, event.caxis.axis, value);
        }
        // Jitter inside the dead zone reads as 0 each time, so a resting stick does not publish
        // over the keyboard.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX && value != steer_) {
            steer_ = value;
            Publish();
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT &&
                   std::max(value, 0.0f) != throttle_) {
            throttle_ = std::max(value, 0.0f);
            Publish();
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT && std::max(value, 0.0f) != brake_) {
            brake_ = std::max(value, 0.0f);
            Publish();
        }
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        // Only the press sets a menu key; the release matters just to the held driving buttons
        // below. A does both jobs, as menu key and handbrake.
        if (const char* name = KeyName(event.cbutton.button); name != nullptr && down) {
            engine.GetService<PlatformService>().device().SetKeyDown(name);
        }
        switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
            handbrake_ = down;
            Publish();
            break;
        case SDL_CONTROLLER_BUTTON_X:
            nitro_ = down;
            Publish();
            break;
        default:
            break;
        }
        return true;
    }
    default:
        return false;
    }
}

// Right trigger at 1.0 and left at 0.4 give a throttle of 0.6. The brake field stays 0 because the
// left trigger is already part of the throttle.
void GamepadInput::Publish() const {
    // The left trigger acts like the keyboard's back key: brake, then reverse.
    PlayerDrivingInput::throttle = throttle_ - brake_;
    PlayerDrivingInput::brake = 0.0f;
    PlayerDrivingInput::steer = steer_;
    PlayerDrivingInput::handbrake = handbrake_;
    PlayerDrivingInput::nitro = nitro_;
}
