#pragma once
// GamepadInput: a game controller (SDL_GameController mapping) as the car's controls: the left
// stick steers, the right trigger is the throttle and the left trigger brakes and reverses, A is
// the handbrake and X the nitro. For the menus the buttons are also the frame's keys: the d-pad and
// a firm push of the left stick "pad up|down|left|right", A "pad a" (press), B, Back and Start
// "pad b", "pad back", "pad start" (back, pause). Like the keyboard, it writes PlayerDrivingInput
// only when the pad's state changes.

#include <SDL.h>

class Engine;

class GamepadInput {
public:
    GamepadInput() = default;
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;
    ~GamepadInput();

    /// Controller events (added, removed, axis, button); false for any other event.
    bool Handle(Engine& engine, const SDL_Event& event);
    bool connected() const { return controller_ != nullptr; }

    /// Stick travel below this share of full is read as centred.
    static constexpr float kDeadZone = 0.15f;
    /// -32768..32767 to -1..1 with the dead zone taken out.
    static float AxisValue(int raw);
    /// Stick travel past this share of full is a menu step; it must fall back below it to step again.
    static constexpr float kStepThreshold = 0.5f;
    /// The Device's key name of a controller button, or nullptr for buttons the menus do not use.
    static const char* KeyName(int button);

private:
    void Publish() const;
    void StepStick(Engine& engine, int axis, float value);

    SDL_GameController* controller_ = nullptr;
    float steer_ = 0.0f;
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    bool handbrake_ = false;
    bool nitro_ = false;
    int stickStepX_ = 0; // -1, 0, 1: the stick's last menu step per axis
    int stickStepY_ = 0;
};
