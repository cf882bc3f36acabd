/*
 * Forwards clicks on the object's button to the GAScript singleton as a design event of value 0.
 * The event name is read at click time, so a later change to it counts.
 */
#include "game/analytics/GaEventButton.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/analytics/GAScript.h"

void GaEventButton::Awake() {
    if (Button* button = GetComponent<Button>()) {
        Ref<GaEventButton> self(this);
        button->onClick.AddListener([self] {
            if (self) {
                GAScript::Instance().SendEvent(self->eventToSend, 0);
            }
        });
    }
}

void GaEventButton::Reflect(TypeRegistry& registry) {
    registry.Add<GaEventButton>("GaEventButton").Field("eventToSend", &GaEventButton::eventToSend);
}
