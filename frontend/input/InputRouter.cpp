/*
 * Sorts SDL events by type and passes each to the pointer, the driving keys or the gamepad,
 * offering left clicks and Escape to the ad overlays first. The state kept between events is
 * whether an overlay took the current left press, so that its release can be withheld from the
 * game too.
 */
#include "frontend/input/InputRouter.h"

#include "engine/core/Engine.h"
#include "engine/platform/PlatformService.h"
#include "engine/ui/Screen.h"
#include "frontend/input/AdOverlayInput.h"

#include <cctype>
#include <utility>

std::string InputRouter::KeyName(SDL_Keycode key) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        return "enter";
    }
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) {
        // tolower is undefined for negative char values, which bytes of non-ASCII key names can
        // be, hence the cast through unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

bool InputRouter::Handle(Engine& engine, const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        pointer_.Move(engine, ToPicture(event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            const glm::vec2 at = ToPicture(event.button.x, event.button.y);
            const glm::vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
            overlayPress_ = AdOverlayInput::Click(engine, at, screen); // ads above the game take it first
            if (!overlayPress_) {
                pointer_.Press(engine, at);
            }
        }
        return true;
    case SDL_MOUSEBUTTONUP:
        // exchange reads and clears the flag in one step: the release that follows an overlay
        // press is dropped, and the next press starts fresh.
        if (event.button.button == SDL_BUTTON_LEFT && !std::exchange(overlayPress_, false)) {
            pointer_.Release(engine, ToPicture(event.button.x, event.button.y));
        }
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        keyName_ = KeyName(event.key.keysym.sym);
        // While an overlay is up, Escape's repeats and release are swallowed as well, so the game
        // sees none of them.
        if (keyName_ == "escape" && (AdOverlayInput::Modal(engine))) {
            if (down && event.key.repeat == 0) {
                AdOverlayInput::Escape(engine);
            }
            return true;
        }
        // Auto-repeat must not count as a new key press for the frame; DrivingKeys ignores repeats
        // by itself.
        if (down && event.key.repeat == 0) {
            engine.GetService<PlatformService>().device().SetKeyDown(keyName_);
        }
        if (down) {
            keys_.Press(keyName_);
        } else {
            keys_.Release(keyName_);
        }
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
            pointer_.Leave();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            ReleaseAll();
        }
        // False even after acting on the event, so the caller can still treat it as a window
        // event.
        return false;
    default:
        return gamepad_.Handle(engine, event);
    }
}

void InputRouter::ReleaseAll() {
    keys_.ReleaseAll();
    // Leave also forgets the pending press, so a button released after focus returns clicks
    // nothing.
    pointer_.Leave();
}
