#include "game/race/StuntCheckPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/race/RaceColliders.h"
#include "game/race/StuntModeManager.h"

namespace Varek {

void StuntCheckPoint::OnTriggerEnter(Collider& other) {
    // The car's other colliders arrive in the same step, after the race has hidden this one.
    if (!isActiveAndEnabled() || !gameObject().activeInHierarchy() || !RaceColliders::HasTag(other, "Car")) {
        return;
    }
    if (StuntModeManager* race = manager.Get()) {
        race->CheckPointCollected();
    } else {
        Log::Error("StuntMode", "checkpoint " + gameObject().Name() + " has no manager to report to");
    }
}

void StuntCheckPoint::Reflect(TypeRegistry& registry) {
    registry.Add<StuntCheckPoint>("StuntCheckPoint").Field("manager", &StuntCheckPoint::manager);
}

} // namespace Varek
