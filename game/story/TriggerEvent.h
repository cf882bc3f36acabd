#pragma once
// TriggerEvent: an interaction zone for the on-foot player (tag "Player"). Entering it shows the
// action button and binds its run-time click listener to this zone, replacing any other zone's;
// leaving it hides the button and drops the run-time listeners, whichever zone they belong to.
// A press fires TriggerEvents and hides the button until the next entry. Listeners set on the
// button in the scene are never touched. One button may serve many zones.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class TypeRegistry;

class TriggerEvent : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    TriggerEvent() : Component(false) {}

    /// What the zone does when its action is taken.
    Event TriggerEvents;
    /// The on-screen action button, shared between zones.
    Ref<Button> actionbtn;

    /// The action button's click: fires TriggerEvents, then hides the button.
    void InvokeFunction();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void OnDisable() override;

private:
    /// The action button when `other` is the on-foot player's, else none.
    Button* ButtonFor(const Collider& other) const;
    void SetButtonShown(bool shown);
};
