#pragma once
// StuntAutopilotRoute: the stunt race's route for the autopilot. It sits beside the race's
// StuntModeManager and reads its course: the active checkpoint, then the destination, and nothing
// once the player's car is there (so the autopilot parks it instead of circling the point).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/vehicle/AutopilotRoute.h"

class TypeRegistry;

namespace Varek {

class StuntModeManager;

class StuntAutopilotRoute : public Component, public AutopilotRoute {
public:
    static void Reflect(TypeRegistry& registry);

    StuntAutopilotRoute() : Component(false) {}

    /// The race whose course this route follows.
    Ref<StuntModeManager> manager;

    /// Nothing while the race is missing or switched off.
    std::optional<glm::vec3> NextAutopilotTarget() override;
};

} // namespace Varek
