/*
 * Fires a tutorial event some time after its control is used. The check methods hand their wait
 * and event to Check, which tests that the panel is shown and starts one FireAfter coroutine per
 * call.
 */
#include "game/story/CarInstructionPane.h"

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

void CarInstructionPane::Check(double delay, Event& control) {
    if (gameObject().activeInHierarchy()) {
        StartCoroutine(FireAfter(delay, &control));
    }
}

// The pointer refers to an event member of this pane, so Invoke acts on that event as it stands
// when the wait ends.
Sequence CarInstructionPane::FireAfter(double delay, Event* control) {
    co_await Seconds{delay};
    control->Invoke();
}

void CarInstructionPane::Reflect(TypeRegistry& registry) {
    registry.Add<CarInstructionPane>("CarInstructionPane")
        .Field("race", &CarInstructionPane::race)
        .Field("brake", &CarInstructionPane::brake)
        .Field("handbrake", &CarInstructionPane::handbrake)
        .Field("nitro", &CarInstructionPane::nitro)
        .Field("movement", &CarInstructionPane::movement)
        .Operation("Checkrace", &CarInstructionPane::Checkrace)
        .Operation("Checkbrake", &CarInstructionPane::Checkbrake)
        .Operation("Checkhandbrake", &CarInstructionPane::Checkhandbrake)
        .Operation("CheckNitro", &CarInstructionPane::CheckNitro)
        .Operation("CheckMovement", &CarInstructionPane::CheckMovement);
}
