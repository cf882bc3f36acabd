/*
 * Works out a control's visual state and tint on demand from its flags, its canvas groups and the
 * pointer flags. Nothing derived is stored, so a changed flag shows at the next query. Focus is
 * kept by the UiNavigator service and plays no part in the tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiNavigator.h"

#include <glm/common.hpp>

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

bool Selectable::isFocused() const {
    // Without a current engine or a navigator service, nothing counts as focused.
    const Engine* engine = Engine::TryCurrent();
    const UiNavigator* navigator = engine != nullptr ? engine->FindService<UiNavigator>() : nullptr;
    return navigator != nullptr && navigator->focused() == this;
}

bool Selectable::showsFocus() const {
    const Engine* engine = Engine::TryCurrent();
    const UiNavigator* navigator = engine != nullptr ? engine->FindService<UiNavigator>() : nullptr;
    return navigator != nullptr && navigator->focused() == this && navigator->focusShown();
}

// The order sets the priority: a disabled control ignores the pointer flags. Pressed needs the
// pointer inside as well, so dragging off while held gives Normal, and coming back gives Pressed
// again.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pointerDown_ && pointerInside_) {
        return SelectionState::Pressed;
    }
    if (pointerInside_) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

glm::vec4 Selectable::CurrentTint() const {
    glm::vec4 tint = colors.normalColor;
    switch (currentSelectionState()) {
    case SelectionState::Highlighted:
        tint = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        tint = colors.pressedColor;
        break;
    case SelectionState::Disabled:
        tint = colors.disabledColor;
        break;
    case SelectionState::Normal:
        break;
    }
    // The multiplier can push a channel out of range, so the product is clamped: 0.8 times 1.5
    // ends at 1, not 1.2.
    return glm::clamp(tint * colors.colorMultiplier, glm::vec4(0.0f), glm::vec4(1.0f));
}

void Selectable::Reflect(TypeRegistry& registry) {
    registry.Add<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .ReadOnly("focused", &Selectable::isFocused)
        .Operation("Select", [](Selectable& s) {
            if (auto* navigator = Engine::Current().FindService<UiNavigator>()) {
                navigator->Select(&s);
            }
        });
}
