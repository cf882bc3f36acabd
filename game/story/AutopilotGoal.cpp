/*
 * Latches a flag when an object with the wanted tag enters the trigger, for other code to read
 * through reached.
 */
#include "game/story/AutopilotGoal.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

void AutopilotGoal::OnTriggerEnter(Collider& other) {
    // A disabled goal ignores entries, so reached_ changes only while it is active.
    if (isActiveAndEnabled() && other.CompareTag(walk ? "Player" : "Car")) {
        reached_ = true;
    }
}

void AutopilotGoal::Reflect(TypeRegistry& registry) {
    registry.Add<AutopilotGoal>("AutopilotGoal")
        .Field("walk", &AutopilotGoal::walk)
        .Field("press", &AutopilotGoal::press)
        .ReadOnly("reached", &AutopilotGoal::reached);
}
