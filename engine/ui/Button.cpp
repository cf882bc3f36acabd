/*
 * A pointer click is gated by IsInteractable, while the reflected Press operation invokes onClick
 * directly.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeRegistry.h"

void Button::OnPointerClick() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::Reflect(TypeRegistry& registry) {
    registry.Add<Button>("Button", "Selectable")
        .Field("onClick", &Button::onClick)
        .Operation("Press", [](Button& b) { b.onClick.Invoke(); });
}
