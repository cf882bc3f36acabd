#pragma once
// AutopilotWalker: an on-foot character the autopilot can walk, as it drives a car. While the
// autopilot holds it, the character ignores the player's input and walks to the target it is given
// (standing still when there is none); released, it listens to the player again.

#include <glm/vec3.hpp>
#include <optional>

class AutopilotWalker {
public:
    virtual ~AutopilotWalker() = default;
    /// Takes (engaged) or gives back the character; `target` is where to walk, if anywhere.
    virtual void SetAutopilotWalk(bool engaged, std::optional<glm::vec3> target) = 0;

protected:
    AutopilotWalker() = default;
    AutopilotWalker(const AutopilotWalker&) = default;
    AutopilotWalker& operator=(const AutopilotWalker&) = default;
};
