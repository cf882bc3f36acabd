#pragma once
// StoryAutopilotRoute: a story level's route for the autopilot, beside the story manager. It gives
// the car the current level's first active car goal (AutopilotGoal) not yet reached, and the
// on-foot character its first such walking goal; nothing while time stands still (a panel is up),
// while a cutscene plays, or once the level is won or lost, so both wait. It names what a player
// must press to go on: the first shown of `presses` (the task panel's OK), then the action button
// of a reached goal; a cutscene's Skip (one of `skipButtons`) only when the autopilot is asked to
// skip. Nothing is pressed once the level is won or lost: what comes next is the player's choice.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/vehicle/AutopilotRoute.h"

#include <vector>

class AutopilotGoal;
class GameManager;
class TypeRegistry;

class StoryAutopilotRoute : public Component, public AutopilotRoute {
public:
    static void Reflect(TypeRegistry& registry);

    StoryAutopilotRoute() : Component(false) {}

    Ref<GameManager> manager;
    std::vector<Ref<GameObject>> presses;
    std::vector<Ref<GameObject>> skipButtons;

    std::optional<glm::vec3> NextAutopilotTarget() override;
    std::optional<glm::vec3> NextAutopilotWalkTarget() override;
    GameObject* NextAutopilotPress(bool skipCutscenes) override;

private:
    /// The first active goal of the current level for the car or the walker, reached or not.
    const AutopilotGoal* Goal(bool walk, bool reached) const;
    bool LevelRunning() const;
};
