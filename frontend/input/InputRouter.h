#pragma once
// InputRouter: turns the window's SDL events into the engine's input calls, the same calls a
// scenario script makes: mouse and touch through PointerInput (hover, press, click via the UI
// raycaster), keys as Device::SetKeyDown names for the frame (Escape: "escape", Enter: "enter",
// letters, "space", ...) and as driving through DrivingKeys, game controllers through
// GamepadInput. The ad network's overlays (AdOverlayInput) see clicks and Escape before the game. Window
// coordinates are scaled to the picture's pixels (high-DPI windows).

#include "frontend/input/DrivingKeys.h"
#include "frontend/input/GamepadInput.h"
#include "frontend/input/PointerInput.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <string>

class Engine;

class InputRouter {
public:
    /// Picture pixels per window coordinate, per axis.
    glm::vec2 pointerScale{1.0f, 1.0f};

    /// Feeds one event to `engine`; false when the event is not input.
    bool Handle(Engine& engine, const SDL_Event& event);
    /// Lets go of everything (focus lost).
    void ReleaseAll();

    /// The Device's name of a key: SDL's name in lower case, Return as "enter".
    static std::string KeyName(SDL_Keycode key);

    PointerInput& pointer() { return pointer_; }

private:
    glm::vec2 ToPicture(int x, int y) const {
        return {static_cast<float>(x) * pointerScale.x, static_cast<float>(y) * pointerScale.y};
    }

    PointerInput pointer_;
    DrivingKeys keys_;
    GamepadInput gamepad_;
    std::string keyName_;       // reused
    bool overlayPress_ = false; // the held button's press went to an ad overlay
};
