/*
 * Prepares a level's clock and gives access to its route. Start copies the time limit and the
 * label into the TimerScript; counting begins separately, when the controller dismisses the
 * objective. The route is read straight from the marker object's children, so there is no second
 * list to keep in step.
 */
#include "game/race/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/race/NewModeGameManager.h"
#include "game/race/TimerScript.h"

void LevelManager::Start() {
    TimerScript* clock = timerScript.Get();
    if (clock == nullptr) {
        Log::Error("TimedLevels", "level " + gameObject().Name() + " has no timerScript; it has no clock");
        return;
    }
    clock->time = timeAloted;
    // Without a controller the clock keeps whatever label it already has.
    if (const NewModeGameManager* manager = NewModeGameManager::instance.Get()) {
        clock->timerText = manager->timerText;
    }
}

GameObject* LevelManager::Waypoint(int index) const {
    const GameObject* markers = currentWaypoints.Get();
    // With 3 markers, 0 to 2 are valid, while -1 and 3 give nullptr, so a caller can step past the
    // last marker and test the result.
    if (markers == nullptr || index < 0 || index >= static_cast<int>(markers->children().size())) {
        return nullptr;
    }
    return markers->children()[static_cast<std::size_t>(index)].get();
}

int LevelManager::waypointCount() const {
    const GameObject* markers = currentWaypoints.Get();
    return markers != nullptr ? static_cast<int>(markers->children().size()) : 0;
}

void LevelManager::Reflect(TypeRegistry& registry) {
    registry.Add<LevelManager>("LevelManager")
        .Field("primaryObjective", &LevelManager::primaryObjective)
        .Field("levelReward", &LevelManager::levelReward)
        .Field("spawnPoint", &LevelManager::spawnPoint)
        .Field("directionPoint", &LevelManager::directionPoint)
        .Field("currentWaypoints", &LevelManager::currentWaypoints)
        .Field("timeAloted", &LevelManager::timeAloted)
        .Field("timerScript", &LevelManager::timerScript);
}
