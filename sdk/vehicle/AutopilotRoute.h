#pragma once
// AutopilotRoute: what a mode offers the autopilot: where the player's car should head now (its
// active checkpoint, then its finish line), or nothing once there is nowhere left to go; where the
// on-foot character should walk, if the mode has one; and what a player must press now to go on
// (a panel's OK), so that a whole level plays by itself. A small component beside a mode's
// controller implements it, reading that controller's state; the scenario runner's autopilot
// finds it in the scene.

#include <glm/vec3.hpp>
#include <optional>

class GameObject;

class AutopilotRoute {
public:
    virtual ~AutopilotRoute() = default;
    virtual std::optional<glm::vec3> NextAutopilotTarget() = 0;
    /// Where the on-foot character should walk now, or nothing (it stands).
    virtual std::optional<glm::vec3> NextAutopilotWalkTarget() { return std::nullopt; }
    /// The button a player must press now to go on, or none; with `skipCutscenes` also a shown
    /// Skip button of a cutscene, which is otherwise left to play out.
    virtual GameObject* NextAutopilotPress(bool skipCutscenes) {
        (void)skipCutscenes;
        return nullptr;
    }

protected:
    AutopilotRoute() = default;
    AutopilotRoute(const AutopilotRoute&) = default;
    AutopilotRoute& operator=(const AutopilotRoute&) = default;
};
