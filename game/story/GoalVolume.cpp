/*
 * Turns the first entry by a tagged collider into one event and ignores later ones until OnEnable
 * clears reached_.
 */
#include "game/story/GoalVolume.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

void GoalVolume::OnTriggerEnter(Collider& other) {
    if (reached_ || !isActiveAndEnabled() || !(other.CompareTag("Car") || other.CompareTag("Player"))) {
        return;
    }
    // Set before the event fires, so a listener that reads reached() already sees true.
    reached_ = true;
    onReached.Invoke();
}

void GoalVolume::Reflect(TypeRegistry& registry) {
    registry.Add<GoalVolume>("GoalVolume")
        .Field("onReached", &GoalVolume::onReached)
        .ReadOnly("reached", &GoalVolume::reached);
}
