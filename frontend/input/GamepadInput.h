#pragma once
// GamepadInput: a game controller (SDL_GameController mapping) as the car's controls: the left
// stick steers, the right trigger is the throttle and the left trigger brakes and reverses, A is
// the handbrake and X the nitro; Start or Back presses "escape" (the game's back and pause key).
// Like the keyboard, it writes PlayerDrivingInput only when the pad's state changes.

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

private:
    void Publish() const;

    SDL_GameController* controller_ = nullptr;
    float steer_ = 0.0f;
    float throttle_ = 0.0f;
    float brake_ = 0.0f;
    bool handbrake_ = false;
    bool nitro_ = false;
};
