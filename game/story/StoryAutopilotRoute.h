#pragma once
// StoryAutopilotRoute: a story level's route for the autopilot, beside the story manager. It gives
// the active goal volume of the current level that has not been reached yet; nothing while time
// stands still (a panel is up), while a cutscene plays, or once the level is won or lost, so the
// car waits.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/vehicle/AutopilotRoute.h"

class GameManager;
class TypeRegistry;

class StoryAutopilotRoute : public Component, public AutopilotRoute {
public:
    static void Reflect(TypeRegistry& registry);

    StoryAutopilotRoute() : Component(false) {}

    Ref<GameManager> manager;

    std::optional<glm::vec3> NextAutopilotTarget() override;
};
