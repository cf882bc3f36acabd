/*
 * Tells the autopilot where to drive, where to walk and what to press, working out each answer
 * afresh from the scene. The search runs from the current activity through Goal to GoalIn, which
 * looks through the objects below it. Both movement queries ask for an unreached goal and the
 * press query for a reached one, so reaching a goal moves it from the first kind of answer to the
 * second. No progress is stored here.
 */
#include "game/story/StoryAutopilotRoute.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "game/cutscene/TimelineManager.h"
#include "game/story/Activity.h"
#include "game/story/ActivityManager.h"
#include "game/story/AutopilotGoal.h"
#include "game/story/GameManager.h"

namespace {

// Searches depth first in child order: a child is tested before its own children, and its whole
// branch before the next sibling, so the hierarchy's order decides which goal comes first. The
// starting object itself is not tested.
const AutopilotGoal* GoalIn(const GameObject& object, bool walk, bool reached) {
    for (const auto& child : object.children()) {
        if (!child->activeInHierarchy()) {
            continue;
        }
        const AutopilotGoal* goal = child->GetComponent<AutopilotGoal>();
        if (goal != nullptr && goal->isActiveAndEnabled() && goal->walk == walk &&
            goal->reached() == reached) {
            return goal;
        }
        if (const AutopilotGoal* deeper = GoalIn(*child, walk, reached)) {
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

bool Pressable(const GameObject* button) {
    if (button == nullptr || !button->activeInHierarchy()) {
        return false;
    }
    // An object without a Selectable has no interactable state to check, so being shown is enough.
    const Selectable* selectable = button->GetComponent<Selectable>();
    return selectable == nullptr || selectable->IsInteractable();
}

GameObject* FirstPressable(const std::vector<Ref<GameObject>>& buttons) {
    for (const Ref<GameObject>& button : buttons) {
        if (Pressable(button.Get())) {
            return button.Get();
        }
    }
    return nullptr;
}

// An empty optional stands for no goal, so every position, the origin included, stays usable as a
// target.
std::optional<glm::vec3> PlaceOf(const AutopilotGoal* goal) {
    return goal != nullptr ? std::optional<glm::vec3>(goal->transform().position()) : std::nullopt;
}

} // namespace

// A missing manager counts as not running, so all three queries then answer with nothing.
bool StoryAutopilotRoute::LevelRunning() const {
    const GameManager* story = manager.Get();
    return story != nullptr && !story->won && !story->failed;
}

const AutopilotGoal* StoryAutopilotRoute::Goal(bool walk, bool reached) const {
    const ActivityManager* activities = ActivityManager::Instance();
    const Activity* level = activities != nullptr ? activities->CurrentActivity() : nullptr;
    return level != nullptr ? GoalIn(level->gameObject(), walk, reached) : nullptr;
}

std::optional<glm::vec3> StoryAutopilotRoute::NextAutopilotTarget() {
    // Any scale below 0.5 counts as standing still: slow motion at 0.3 makes the car wait just as
    // a pause at 0 does, while 0.5 itself lets it drive.
    if (!LevelRunning() || Time::timeScale() < 0.5f || CutscenePlaying()) {
        return std::nullopt;
    }
    return PlaceOf(Goal(false, false));
}

std::optional<glm::vec3> StoryAutopilotRoute::NextAutopilotWalkTarget() {
    if (!LevelRunning() || Time::timeScale() < 0.5f || CutscenePlaying()) {
        return std::nullopt;
    }
    return PlaceOf(Goal(true, false));
}

GameObject* StoryAutopilotRoute::NextAutopilotPress(bool skipCutscenes) {
    // Time scale and cutscenes are not tested here, unlike in the movement queries, because a
    // panel's button or a Skip has to be pressed at just those moments.
    if (!LevelRunning()) {
        return nullptr;
    }
    if (GameObject* button = FirstPressable(presses)) {
        return button;
    }
    if (skipCutscenes) {
        if (GameObject* skip = FirstPressable(skipButtons)) {
            return skip;
        }
    }
    // The walking goal's button is tried before the car goal's, and only the first reached goal of
    // each kind is considered.
    for (const bool walk : {true, false}) {
        const AutopilotGoal* there = Goal(walk, true);
        if (there != nullptr && Pressable(there->press.Get())) {
            return there->press.Get();
        }
    }
    return nullptr;
}

void StoryAutopilotRoute::Reflect(TypeRegistry& registry) {
    registry.Add<StoryAutopilotRoute>("StoryAutopilotRoute")
        .Field("manager", &StoryAutopilotRoute::manager)
        .Field("presses", &StoryAutopilotRoute::presses)
        .Field("skipButtons", &StoryAutopilotRoute::skipButtons);
}
