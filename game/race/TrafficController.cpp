/*
 * Turns trigger events, sorted by the other collider's tag, into pausing and resuming the spline
 * mover together with the wheel spinners. Entering acts at once, while leaving starts a coroutine
 * that waits and then calls DriveOn. Colliders with neither tag change nothing.
 */
#include "game/race/TrafficController.h"

#include "engine/core/Awaitables.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/race/AutoRotate.h"
#include "game/race/RaceColliders.h"
#include "sdk/spline/SplineMover.h"

void TrafficController::Awake() {
    aiCar = GetComponent<SplineMover>();
}

void TrafficController::EnableDisableTyres(bool temp) {
    for (const Ref<AutoRotate>& tyre : tyres) {
        if (AutoRotate* spinner = tyre.Get()) {
            spinner->SetEnabled(temp);
        }
    }
}

// The mover and the wheels are switched separately, so the wheels still stop when there is no
// spline mover.
void TrafficController::Stop() {
    if (SplineMover* mover = aiCar.Get()) {
        mover->Pause();
    }
    EnableDisableTyres(false);
}

void TrafficController::DriveOn() {
    if (SplineMover* mover = aiCar.Get()) {
        mover->Resume();
    }
    EnableDisableTyres(true);
}

void TrafficController::OnTriggerEnter(Collider& other) {
    // A trigger on the other side means this car's body met that car's volume, not the reverse.
    if (other.isTrigger()) {
        return;
    }
    if (Varek::RaceColliders::HasTag(other, "Car")) {
        Stop();
        if (AudioSource* horn = audioSource.Get()) {
            horn->Play();
        }
    } else if (Varek::RaceColliders::HasTag(other, "AICar")) {
        Stop();
    }
}

void TrafficController::OnTriggerExit(Collider& other) {
    // A car can leave the volume because this object is being switched off, and no restart is
    // begun on an inactive object.
    if (other.isTrigger() || !gameObject().activeInHierarchy()) {
        return;
    }
    if (Varek::RaceColliders::HasTag(other, "Car")) {
        StartCoroutine(RestartAICars());
    } else if (Varek::RaceColliders::HasTag(other, "AICar")) {
        StartCoroutine(RestartAICarsVSAICars());
    }
}

// Restarts overlap freely: if the player leaves at 10.0 s and a traffic car at 10.2 s, the traffic
// restart drives on at 11.7 s and this one calls DriveOn again at 12.0 s.
Sequence TrafficController::RestartAICars() {
    co_await Seconds{kPlayerRestartSeconds};
    DriveOn();
}

Sequence TrafficController::RestartAICarsVSAICars() {
    co_await Seconds{kTrafficRestartSeconds};
    DriveOn();
}

void TrafficController::Reflect(TypeRegistry& registry) {
    registry.Add<TrafficController>("TrafficController")
        .ReadOnly("aiCar", &TrafficController::aiCar)
        .Field("audioSource", &TrafficController::audioSource)
        .Field("tyres", &TrafficController::tyres)
        .Operation("EnableDisableTyres", &TrafficController::EnableDisableTyres);
}
