#pragma once
// Button: fires onClick when the player clicks it while it is interactable. A click on a
// non-interactable button is still taken by it (it is on top), but nothing happens.

#include "engine/core/Event.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"

class TypeRegistry;

class Button final : public Selectable, public PointerClickHandler {
public:
    static void Reflect(TypeRegistry& registry);

    Event onClick;

    /// Fires onClick when interactable; UiRaycaster::Click calls it.
    void OnPointerClick() override;
};
