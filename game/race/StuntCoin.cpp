#include "game/race/StuntCoin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/race/RaceColliders.h"
#include "game/race/StuntModeManager.h"

namespace Varek {

void StuntCoin::OnTriggerEnter(Collider& other) {
    // A hidden coin pays nothing, also to the car's second collider in the same step.
    if (!isActiveAndEnabled() || !gameObject().activeInHierarchy() || !RaceColliders::HasTag(other, "Car")) {
        return;
    }
    if (StuntModeManager* race = manager.Get()) {
        race->CoinCollected(&gameObject());
    } else {
        Log::Error("StuntMode", "coin " + gameObject().Name() + " has no manager to report to");
    }
}

void StuntCoin::Reflect(TypeRegistry& registry) {
    registry.Add<StuntCoin>("StuntCoin").Field("manager", &StuntCoin::manager);
}

} // namespace Varek
