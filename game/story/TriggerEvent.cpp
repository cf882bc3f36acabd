/*
 * Control runs from OnTriggerEnter, which shows the button and wires its click, to InvokeFunction
 * when it is pressed; the press, OnTriggerExit and OnDisable each hide the button again.
 */
#include "game/story/TriggerEvent.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/race/RaceColliders.h"

Button* TriggerEvent::ButtonFor(const Collider& other) const {
    // A wrong tag and an unresolved button both give null, so the enter and exit handlers need
    // only one check.
    return Varek::RaceColliders::HasTag(other, "Player") ? actionbtn.Get() : nullptr;
}

void TriggerEvent::OnTriggerEnter(Collider& other) {
    Button* button = ButtonFor(other);
    if (button == nullptr) {
        return;
    }
    SetButtonShown(true);
    // Clearing first keeps repeated entries from stacking listeners, which would run
    // InvokeFunction several times for one press.
    button->onClick.RemoveAllListeners();
    // Through a reference: a zone destroyed while the button still names it is then a no-op.
    button->onClick.AddListener([zone = Ref<TriggerEvent>(this)] {
        if (TriggerEvent* live = zone.Get()) {
            live->InvokeFunction();
        }
    });
}

void TriggerEvent::OnTriggerExit(Collider& other) {
    Button* button = ButtonFor(other);
    if (button == nullptr) {
        return;
    }
    SetButtonShown(false);
    button->onClick.RemoveAllListeners();
}

void TriggerEvent::InvokeFunction() {
    // Fired before the hide, so a listener that shows the button during the event finds it hidden
    // again afterwards.
    TriggerEvents.Invoke();
    SetButtonShown(false);
}

void TriggerEvent::OnDisable() {
    SetButtonShown(false);
}

void TriggerEvent::SetButtonShown(bool shown) {
    if (Button* button = actionbtn.Get()) {
        button->gameObject().SetActive(shown);
    }
}

void TriggerEvent::Reflect(TypeRegistry& registry) {
    registry.Add<TriggerEvent>("TriggerEvent")
        .Field("TriggerEvents", &TriggerEvent::TriggerEvents)
        .Field("actionbtn", &TriggerEvent::actionbtn)
        .Operation("InvokeFunction", &TriggerEvent::InvokeFunction);
}
