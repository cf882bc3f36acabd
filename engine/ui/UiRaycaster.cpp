/*
 * Walks the loaded scenes in hierarchy order to find the graphics under a point, and delivers
 * clicks to them. Raycast, RaycastAll and Click all go through Gather, which resets the shared
 * point, counters and results before Visit fills them. A new query overwrites those results, so
 * Click keeps its hit in local variables while handlers run. UiNavigator uses the same raycast to
 * decide what the keys can reach.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NavigationPanel.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiNavigator.h"

#include <algorithm>
#include <tuple>
#include <typeinfo>

bool UiRaycaster::Hit::Above(const Hit& other) const {
    return std::tie(sortingOrder, canvasIndex, drawIndex) >
           std::tie(other.sortingOrder, other.canvasIndex, other.drawIndex);
}

void UiRaycaster::Gather(glm::vec2 screenPoint, bool keepAll) {
    point_ = screenPoint;
    keepAll_ = keepAll;
    canvasCounter_ = 0;
    drawCounter_ = 0;
    best_ = Hit{};
    hits_.clear();
    engine_.scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (std::size_t i = 0; i < scene.RootObjects().size(); ++i) {
            Visit(*scene.RootObjects()[i], Context{});
        }
    });
}

void UiRaycaster::Visit(const GameObject& object, Context context) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) {
        return;
    }
    const auto& components = object.components();
    // Canvases are looked up before graphics, so a graphic on the same object belongs to that
    // canvas whichever is listed first.
    for (const auto& component : components) {
        if (const auto* canvas = dynamic_cast<const Canvas*>(component.get());
            canvas && !canvas->IsDestroyed()) {
            if (!canvas->enabled()) {
                return; // a disabled canvas shows nothing below it
            }
            context.canvas = canvas;
            context.canvasIndex = ++canvasCounter_;
        }
    }
    bool ownBlocks = true;
    bool ignoreParents = false;
    for (const auto& component : components) {
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            group && !group->IsDestroyed() && group->enabled()) {
            ownBlocks = ownBlocks && group->blocksRaycasts;
            ignoreParents = ignoreParents || group->ignoreParentGroups;
        }
    }
    // Enabled groups on one object must all block. If the parent has blocking off and this object
    // has it on, the result is false, unless a group here ignores its parents, which makes it
    // true.
    context.blocksRaycasts = ignoreParents ? ownBlocks : context.blocksRaycasts && ownBlocks;

    for (const auto& component : components) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic == nullptr || graphic->IsDestroyed()) {
            continue;
        }
        // The counter rises for graphics that the test below rejects too, so drawIndex depends on
        // the place in the hierarchy and not on the point.
        const Hit hit{graphic, context.canvas ? context.canvas->sortingOrder : 0, context.canvasIndex,
                      ++drawCounter_};
        if (context.canvas == nullptr || !context.blocksRaycasts || !graphic->raycastTarget ||
            !graphic->isActiveAndEnabled() || !graphic->ContainsScreenPoint(point_)) {
            continue;
        }
        // The list is filled only for RaycastAll; a plain Raycast needs just best_, which is kept
        // up to date during the walk.
        if (keepAll_) {
            hits_.push_back(hit);
        }
        if (best_.graphic == nullptr || hit.Above(best_)) {
            best_ = hit;
        }
    }
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        Visit(*object.children()[i], context);
    }
}

Graphic* UiRaycaster::Raycast(glm::vec2 screenPoint) {
    Gather(screenPoint, false);
    return best_.graphic;
}

void UiRaycaster::RaycastAll(glm::vec2 screenPoint, std::vector<Graphic*>& out) {
    Gather(screenPoint, true);
    // Each hit has its own drawIndex, so no two compare equal and the unstable sort still gives
    // one fixed order.
    std::sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) { return a.Above(b); });
    out.clear();
    for (const Hit& hit : hits_) {
        out.push_back(hit.graphic);
    }
}

UiClickResult UiRaycaster::Click(glm::vec2 screenPoint) {
    pointerPosition = screenPoint;
    UiClickResult result;
    Graphic* hit = Raycast(screenPoint);
    if (hit == nullptr) {
        return result;
    }
    result.hit = *hit;
    // Done before the handlers run, so a handler that selects another control or opens a panel has
    // the last word on the focus.
    FocusClicked(*hit);
    for (GameObject* node = &hit->gameObject(); node != nullptr; node = node->parent()) {
        bool handled = false;
        // By index: a handler may add components while we walk.
        for (std::size_t i = 0; i < node->components().size(); ++i) {
            Component* component = node->components()[i].get();
            if (component->IsDestroyed() || !component->isActiveAndEnabled() ||
                dynamic_cast<PointerClickHandler*>(component) == nullptr) {
                continue;
            }
            if (!handled) {
                handled = true;
                result.receiver = *node;
            }
            component->OnPointerClick();
        }
        // All handlers on this object have run by now; stopping here keeps the click from reaching
        // its ancestors as well. If no object handles it, receiver stays empty while hit is set.
        if (handled) {
            break;
        }
    }
    return result;
}

void UiRaycaster::FocusClicked(const Graphic& hit) {
    UiNavigator* navigator = engine_.FindService<UiNavigator>();
    if (navigator == nullptr) {
        return;
    }
    for (const GameObject* node = &hit.gameObject(); node != nullptr; node = node->parent()) {
        // The first Selectable up the chain decides alone. If it is not interactable the focus
        // stays where it was, and a control further up does not get it instead.
        if (auto* control = node->GetComponent<Selectable>()) {
            const NavigationPanel* panel = navigator->TopPanel();
            if (control->IsInteractable() && panel != nullptr && panel->moveFocus) {
                navigator->SelectClicked(control);
            }
            return;
        }
    }
}

UiClickResult UiRaycaster::ClickObject(const GameObject& object) {
    const std::optional<glm::vec2> centre = ScreenCenterOf(object);
    // Returning here leaves pointerPosition as it was, since only Click moves it.
    if (!centre) {
        Log::Warning("UI", "cannot click " + object.Path() + ": it has no RectTransform");
        return {};
    }
    return Click(*centre);
}

// UiNavigator::IsReachable calls this too, so an empty result also puts a control out of reach of
// the keys.
std::optional<glm::vec2> UiRaycaster::ScreenCenterOf(const GameObject& object) {
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        return rect->GetScreenCenter();
    }
    return std::nullopt;
}
