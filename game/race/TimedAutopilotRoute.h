#pragma once
// TimedAutopilotRoute: a timed level's route for the autopilot. It sits beside the level's
// NewModeGameManager and gives the level's route markers in order, each until the car has come
// within reachRadius of it, then the finish line; nothing while the clock is not running (the
// objective is up, time is up, the level is finished), so the car waits or parks.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/vehicle/AutopilotRoute.h"

class NewModeGameManager;
class TypeRegistry;

class TimedAutopilotRoute : public Component, public AutopilotRoute {
public:
    static void Reflect(TypeRegistry& registry);

    TimedAutopilotRoute() : Component(false) {}

    /// The mode whose level this route follows.
    Ref<NewModeGameManager> manager;
    /// Metres from a marker at which it counts as passed.
    float reachRadius = 14.0f;

    std::optional<glm::vec3> NextAutopilotTarget() override;

    /// The route marker being driven to; the marker count means the finish line.
    int nextMarker() const { return next_; }

private:
    int next_ = 0;
};
