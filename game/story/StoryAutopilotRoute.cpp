#include "game/story/StoryAutopilotRoute.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/cutscene/TimelineManager.h"
#include "game/story/Activity.h"
#include "game/story/ActivityManager.h"
#include "game/story/GameManager.h"
#include "game/story/GoalVolume.h"

namespace {

const GoalVolume* OpenGoalIn(const GameObject& object) {
    for (const auto& child : object.children()) {
        if (!child->activeInHierarchy()) {
            continue;
        }
        const GoalVolume* goal = child->GetComponent<GoalVolume>();
        if (goal != nullptr && goal->isActiveAndEnabled() && !goal->reached()) {
            return goal;
        }
        if (const GoalVolume* deeper = OpenGoalIn(*child)) {
            return deeper;
        }
    }
    return nullptr;
}

bool CutscenePlaying() {
    const TimelineManager* cutscenes = TimelineManager::Instance();
    const PlayableDirector* director = cutscenes != nullptr ? cutscenes->playableDirector.Get() : nullptr;
    return director != nullptr && director->isPlaying();
}

} // namespace

std::optional<glm::vec3> StoryAutopilotRoute::NextAutopilotTarget() {
    const GameManager* story = manager.Get();
    const ActivityManager* activities = ActivityManager::Instance();
    if (story == nullptr || story->won || story->failed || Time::timeScale() < 0.5f || CutscenePlaying() ||
        activities == nullptr) {
        return std::nullopt;
    }
    const Activity* level = activities->CurrentActivity();
    const GoalVolume* goal = level != nullptr ? OpenGoalIn(level->gameObject()) : nullptr;
    if (goal == nullptr) {
        return std::nullopt;
    }
    return goal->transform().position();
}

void StoryAutopilotRoute::Reflect(TypeRegistry& registry) {
    registry.Add<StoryAutopilotRoute>("StoryAutopilotRoute").Field("manager", &StoryAutopilotRoute::manager);
}
