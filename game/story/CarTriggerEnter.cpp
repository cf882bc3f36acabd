/*
 * Sorts what enters the checkpoint by tag: a car runs the Delay coroutine, a racer invokes Ai
 * directly, and other colliders are ignored.
 */
#include "game/story/CarTriggerEnter.h"

#include "engine/core/Awaitables.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/race/RaceColliders.h"

void CarTriggerEnter::OnTriggerEnter(Collider& other) {
    if (Varek::RaceColliders::HasTag(other, "Car")) {
        StartCoroutine(Delay());
    } else if (Varek::RaceColliders::HasTag(other, "Racer")) {
        Ai.Invoke();
    }
}

Sequence CarTriggerEnter::Delay() {
    // Stands before the wait, so only After is held back.
    EnterBefore.Invoke();
    co_await Seconds{kAfterDelay};
    After.Invoke();
}

void CarTriggerEnter::Reflect(TypeRegistry& registry) {
    registry.Add<CarTriggerEnter>("CarTriggerEnter")
        .Field("EnterBefore", &CarTriggerEnter::EnterBefore)
        .Field("After", &CarTriggerEnter::After)
        .Field("Ai", &CarTriggerEnter::Ai);
}
