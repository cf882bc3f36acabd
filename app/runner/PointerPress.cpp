/*
 * Tests whether a click would reach the object, then sends it through the same raycaster. The
 * checks run from the object's own state to what lies on top, and the first that fails supplies
 * the returned reason.
 */
#include "app/runner/PointerPress.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformService.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

namespace {

// The node counts as within itself, so a graphic on the object or on a descendant is accepted.
bool IsWithin(const GameObject* node, const GameObject& ancestor) {
    for (; node != nullptr; node = node->parent()) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string PointerPress::On(Engine& engine, GameObject& object, glm::vec2 offsetPixels) {
    if (!object.activeInHierarchy()) {
        return object.Path() + " is not active in the hierarchy";
    }
    // An object without a Selectable passes this check.
    if (const Selectable* selectable = object.GetComponent<Selectable>();
        selectable != nullptr && !selectable->IsInteractable()) {
        return object.Path() + " is not interactable";
    }
    const std::optional<glm::vec2> centre = UiRaycaster::ScreenCenterOf(object);
    if (!centre) {
        return object.Path() + " has no screen rectangle (no RectTransform)";
    }
    const glm::vec2 point = *centre + offsetPixels;
    UiRaycaster& raycaster = engine.GetService<UiRaycaster>();
    const Graphic* topmost = raycaster.Raycast(point);
    if (topmost == nullptr) {
        return "nothing that takes clicks is under " + object.Path();
    }
    if (!IsWithin(&topmost->gameObject(), object)) {
        return "something else on top takes the click: " + topmost->gameObject().Path();
    }
    // The device pointer is moved first, so it is already at the point when the click is handled.
    engine.GetService<PlatformService>().device().SetPointerPosition(point);
    raycaster.Click(point);
    return {};
}
