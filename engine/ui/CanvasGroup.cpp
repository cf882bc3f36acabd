/*
 * Works out the combined effect of the canvas groups on an object and its ancestors. The three
 * Effective queries share one upward walk and differ only in how they fold each group's value into
 * a result that starts neutral, so an object with no groups is opaque, interactable and blocks
 * raycasts.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

template <class Fn>
void CanvasGroup::ForEachGroupUpward(const GameObject& object, Fn&& fn) {
    for (const GameObject* node = &object; node != nullptr; node = node->parent()) {
        bool stop = false;
        for (const auto& component : node->components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group != nullptr && !group->IsDestroyed() && group->enabled()) {
                fn(*group);
                // Stopping waits until the whole object has been scanned, so other groups on the
                // same object still count; only its ancestors are left out.
                stop = stop || group->ignoreParentGroups;
            }
        }
        if (stop) {
            return;
        }
    }
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroupUpward(object,
                       [&](const CanvasGroup& group) { alpha *= std::clamp(group.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachGroupUpward(object,
                       [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroupUpward(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

void CanvasGroup::Reflect(TypeRegistry& registry) {
    registry.Add<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
