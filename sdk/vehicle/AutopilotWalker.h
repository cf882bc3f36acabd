#pragma once
// AutopilotWalker: an on-foot character the autopilot can walk, as it drives a car. While the
// autopilot holds it, the character ignores the player's input and walks to the target it is given
// (standing still when there is none); released, it listens to the player again.

#include <algorithm>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

class AutopilotWalker {
public:
    virtual ~AutopilotWalker() { std::erase(Registry(), this); }
    /// Takes (engaged) or gives back the character; `target` is where to walk, if anywhere.
    virtual void SetAutopilotWalk(bool engaged, std::optional<glm::vec3> target) = 0;

    /// Every walker that exists, in no particular order: a car race looks for a character on
    /// every frame and has none, so a look at these spares it a search of the whole scene.
    static const std::vector<AutopilotWalker*>& Instances() { return Registry(); }

protected:
    AutopilotWalker() { Registry().push_back(this); }
    AutopilotWalker(const AutopilotWalker&) { Registry().push_back(this); }
    AutopilotWalker& operator=(const AutopilotWalker&) = default;

private:
    // Never destroyed, so a walker that outlives the others at exit still finds it.
    static std::vector<AutopilotWalker*>& Registry() {
        static auto* walkers = new std::vector<AutopilotWalker*>();
        return *walkers;
    }
};
