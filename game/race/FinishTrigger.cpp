/*
 * Passes a car's entry on to the NewModeGameManager instance as LevelStatus(true) and keeps no
 * state of its own, since the controller ignores a finish once the level is marked finished.
 */
#include "game/race/FinishTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/race/NewModeGameManager.h"

void FinishTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Car")) {
        return;
    }
    if (NewModeGameManager* manager = NewModeGameManager::instance.Get()) {
        manager->LevelStatus(true);
    } else {
        Log::Error("TimedLevels",
                   "finish line " + gameObject().Name() + " was crossed with no timed level running");
    }
}

void FinishTrigger::Reflect(TypeRegistry& registry) {
    registry.Add<FinishTrigger>("FinishTrigger");
}
