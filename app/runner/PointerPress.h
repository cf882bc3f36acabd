#pragma once
// PointerPress: a pointer click on an object as a player makes it, at the centre of its screen
// rectangle plus an offset in screen pixels. Shared by the `click` command and the autopilot, so
// that both press only what a player could: an active, interactable object on top.

#include <glm/vec2.hpp>
#include <string>

class Engine;
class GameObject;

class PointerPress {
public:
    /// Clicks; returns why it could not (empty when the click went to the object).
    static std::string On(Engine& engine, GameObject& object, glm::vec2 offsetPixels = {0.0f, 0.0f});
};
