/*
 * Turns a trigger entry into a coroutine that checks the car's speed, may slow the game, waits and
 * restores normal speed. The time scale it writes is global, so overlapping sequences share it.
 */
#include "game/race/SlowMotionGame.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/race/RaceColliders.h"
#include "game/race/StuntModeManager.h"
#include "sdk/vehicle/CarController.h"

namespace Varek {

void SlowMotionGame::OnTriggerEnter(Collider& other) {
    if (!RaceColliders::HasTag(other, "Car")) {
        return;
    }
    if (!StuntModeManager::instance) {
        Log::Warning("StuntMode",
                     "slow-motion ramp " + gameObject().Name() + " entered outside a stunt race");
        return;
    }
    StartCoroutine(SlowTheGameOnStunt());
}

Sequence SlowMotionGame::SlowTheGameOnStunt() {
    const StuntModeManager* race = StuntModeManager::instance.Get();
    const CarController* car = race != nullptr ? race->currentCarController.Get() : nullptr;
    // Without a race or a car nothing is slowed, but the wait and the reset still run.
    if (car != nullptr && car->speed() >= kSpeedThreshold) {
        Time::SetTimeScale(kSlowTimeScale);
    }
    // Waits in real time: 3 s of game time at scale 0.25 would last 12 s.
    co_await RealSeconds{kSlowSeconds};
    Time::SetTimeScale(1.0f);
}

void SlowMotionGame::Reflect(TypeRegistry& registry) {
    registry.Add<SlowMotionGame>("SlowMotionGame");
}

} // namespace Varek
