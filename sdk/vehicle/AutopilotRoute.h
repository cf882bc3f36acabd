#pragma once
// AutopilotRoute: what a race mode offers the autopilot: where the player's car should head now
// (its active checkpoint, then its finish line), or nothing once there is nowhere left to go.
// A small component beside a mode's controller implements it, reading that controller's course;
// the scenario runner's autopilot finds it in the scene.

#include <glm/vec3.hpp>
#include <optional>

class AutopilotRoute {
public:
    virtual ~AutopilotRoute() = default;
    virtual std::optional<glm::vec3> NextAutopilotTarget() = 0;

protected:
    AutopilotRoute() = default;
    AutopilotRoute(const AutopilotRoute&) = default;
    AutopilotRoute& operator=(const AutopilotRoute&) = default;
};
