/*
 * Decides a checkpoint by who enters first. A car ahead of the racer gets After following a wait;
 * once a racer has entered, Aibool is set and a later car gets Ai instead.
 */
#include "game/story/CarTriggerEnter1.h"

#include "engine/core/Awaitables.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/race/RaceColliders.h"

void CarTriggerEnter1::OnTriggerEnter(Collider& other) {
    if (Varek::RaceColliders::HasTag(other, "Car")) {
        if (Aibool) {
            Ai.Invoke();
        } else {
            StartCoroutine(Delay());
        }
    } else if (Varek::RaceColliders::HasTag(other, "Racer")) {
        // Set before the stop delay begins, so a car entering during that delay already counts as
        // second.
        Aibool = true;
        StartCoroutine(Aidelay());
    }
}

Sequence CarTriggerEnter1::Delay() {
    co_await Seconds{kAfterDelay};
    After.Invoke();
}

Sequence CarTriggerEnter1::Aidelay() {
    co_await Seconds{kRacerStopDelay};
    // Looked up after the wait, because the body may be unset or gone by then.
    if (Rigidbody* racer = Aicar.Get()) {
        racer->isKinematic = true;
    }
}

void CarTriggerEnter1::Reflect(TypeRegistry& registry) {
    registry.Add<CarTriggerEnter1>("CarTriggerEnter1")
        .Field("Aibool", &CarTriggerEnter1::Aibool)
        .Field("After", &CarTriggerEnter1::After)
        .Field("Ai", &CarTriggerEnter1::Ai)
        .Field("Aicar", &CarTriggerEnter1::Aicar);
}
