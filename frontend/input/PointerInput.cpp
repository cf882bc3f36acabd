/*
 * Tracks which control is hovered, which is held down and which graphic was pressed, and tells the
 * controls about changes. Press and Release both begin with Move, so the hover state matches the
 * event's own point before they use it. A click needs a Press and then a Release on the same
 * graphic, with no Leave between them.
 */
#include "frontend/input/PointerInput.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformService.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

namespace {

// The control a hit belongs to: the first Selectable from the hit object up its parents.
Selectable* SelectableOf(const Graphic* hit) {
    for (const GameObject* node = hit != nullptr ? &hit->gameObject() : nullptr; node != nullptr;
         node = node->parent()) {
        // A disabled Selectable is passed over and the walk goes on to its parents, so an enabled
        // one further up can still take the pointer.
        if (Selectable* selectable = node->GetComponent<Selectable>(); selectable && selectable->enabled()) {
            return selectable;
        }
    }
    return nullptr;
}

} // namespace

void PointerInput::SetHovered(Selectable* selectable) {
    Selectable* previous = hovered_.Get();
    if (previous == selectable) {
        return;
    }
    // The old control is told first, so two are not marked as hovered at once.
    if (previous != nullptr) {
        previous->SetPointerInside(false);
    }
    if (selectable != nullptr) {
        selectable->SetPointerInside(true);
    }
    hovered_ = Ref<Selectable>(selectable);
}

void PointerInput::Move(Engine& engine, glm::vec2 point) {
    engine.GetService<PlatformService>().device().SetPointerPosition(point);
    UiRaycaster& raycaster = engine.GetService<UiRaycaster>();
    raycaster.pointerPosition = point;
    SetHovered(SelectableOf(raycaster.Raycast(point)));
}

void PointerInput::Press(Engine& engine, glm::vec2 point) {
    Move(engine, point);
    pressed_ = true;
    pressedGraphic_ = Ref<Graphic>(engine.GetService<UiRaycaster>().Raycast(point));
    // A second press without a release between them lifts the earlier control before the new one
    // is held.
    if (Selectable* previous = held_.Get()) {
        previous->SetPointerDown(false);
    }
    held_ = hovered_;
    if (Selectable* held = held_.Get()) {
        held->SetPointerDown(true);
    }
}

bool PointerInput::Release(Engine& engine, glm::vec2 point) {
    Move(engine, point);
    // The held control is lifted wherever the pointer ends up, even when no click follows.
    if (Selectable* held = held_.Get()) {
        held->SetPointerDown(false);
    }
    held_ = nullptr;
    if (!pressed_) {
        return false;
    }
    pressed_ = false;
    UiRaycaster& raycaster = engine.GetService<UiRaycaster>();
    const Graphic* pressed = pressedGraphic_.Get();
    pressedGraphic_ = nullptr;
    // Graphics are compared, not controls: pressing one graphic of a button and releasing on
    // another graphic of the same button is no click.
    if (pressed == nullptr || raycaster.Raycast(point) != pressed) {
        return false;
    }
    // The press state is already cleared here, so whatever the click sets off finds no press
    // pending.
    raycaster.Click(point);
    return true;
}

void PointerInput::Leave() {
    SetHovered(nullptr);
    if (Selectable* held = held_.Get()) {
        held->SetPointerDown(false);
    }
    held_ = nullptr;
    pressed_ = false;
    pressedGraphic_ = nullptr;
}
