/*
 * Works out where the autopilot should drive next by walking an index along the level's markers
 * and falling back to the finish line. The index only moves forward, so a marker once passed is
 * not given again, even if the car drives away from it.
 */
#include "game/race/TimedAutopilotRoute.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/race/FinishTrigger.h"
#include "game/race/LevelManager.h"
#include "game/race/NewModeGameManager.h"

namespace {

// Height is left out, so a marker above or below the car can still be reached. The result stays
// squared and must be compared with a squared radius: 10 m and 9 m off gives 181, inside 14 m
// (196).
float FlatDistanceSquared(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return d.x * d.x + d.z * d.z;
}

// The level's finish line: the FinishTrigger below the level object.
const GameObject* FinishLineOf(const GameObject& level) {
    // Depth first: a child is tested before its own children, and the first match wins. The level
    // object itself is not tested.
    for (const auto& child : level.children()) {
        if (child->GetComponent<FinishTrigger>() != nullptr) {
            return child.get();
        }
        if (const GameObject* deeper = FinishLineOf(*child)) {
            return deeper;
        }
    }
    return nullptr;
}

} // namespace

std::optional<glm::vec3> TimedAutopilotRoute::NextAutopilotTarget() {
    const NewModeGameManager* mode = manager.Get();
    if (mode == nullptr || !mode->enabled() || !mode->ClockRunning()) {
        return std::nullopt;
    }
    const LevelManager* level = mode->currentLevelModel.Get();
    const GameObject* car = mode->DrivenCar();
    if (level == nullptr || car == nullptr) {
        return std::nullopt;
    }
    const glm::vec3 at = car->transform().position();
    const float reach = reachRadius * reachRadius;
    // One call can pass several markers, and an empty marker slot is skipped. A distance exactly
    // equal to the radius counts as passed.
    while (next_ < level->waypointCount()) {
        const GameObject* marker = level->Waypoint(next_);
        if (marker != nullptr && FlatDistanceSquared(marker->transform().position(), at) > reach) {
            return marker->transform().position();
        }
        ++next_;
    }
    if (const GameObject* finish = FinishLineOf(level->gameObject())) {
        return finish->transform().position();
    }
    return std::nullopt;
}

void TimedAutopilotRoute::Reflect(TypeRegistry& registry) {
    registry.Add<TimedAutopilotRoute>("TimedAutopilotRoute")
        .Field("manager", &TimedAutopilotRoute::manager)
        .Field("reachRadius", &TimedAutopilotRoute::reachRadius)
        .ReadOnly("nextMarker", &TimedAutopilotRoute::nextMarker);
}
