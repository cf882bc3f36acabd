/*
 * Sorts each collider entering the finish into AI car, player's car or neither, and passes the
 * first arrival of each car to the race. Two flags remember what was reported until the next
 * enable clears them.
 */
#include "game/race/StuntDestination.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/race/RaceColliders.h"
#include "game/race/StuntModeManager.h"
#include "sdk/vehicle/AICarController.h"

namespace Varek {

void StuntDestination::OnEnable() {
    aiReported_ = false;
    playerReported_ = false;
}

void StuntDestination::OnTriggerEnter(Collider& other) {
    if (!isActiveAndEnabled()) {
        return;
    }
    StuntModeManager* race = manager.Get();
    if (race == nullptr) {
        Log::Error("StuntMode", "destination " + gameObject().Name() + " has no manager to report to");
        return;
    }
    const AICarController* ai = race->aiCar.Get();
    // Compares the objects by address before the tag is tried, so an AI car that also carries the
    // "Car" tag is not taken for the player.
    if (ai != nullptr && &RaceColliders::Mover(other) == &ai->gameObject()) {
        if (!aiReported_) {
            aiReported_ = true;
            race->ReachedDestination(true);
        }
    } else if (RaceColliders::HasTag(other, "Car") && !playerReported_) {
        playerReported_ = true;
        race->ReachedDestination(false);
    }
}

void StuntDestination::Reflect(TypeRegistry& registry) {
    registry.Add<StuntDestination>("StuntDestination").Field("manager", &StuntDestination::manager);
}

} // namespace Varek
