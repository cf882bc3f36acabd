#pragma once
// CanvasGroup: fades and locks a whole subtree of UI. Its values combine down the parent chain:
// alpha multiplies, interactable and blocksRaycasts AND together, until a group that sets
// ignoreParentGroups. Disabled groups count for nothing.

#include "engine/core/Component.h"

class GameObject;
class TypeRegistry;

class CanvasGroup final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    CanvasGroup() : Component(false) {}

    float alpha = 1.0f;
    /// False makes every Selectable below it non-interactable.
    bool interactable = true;
    /// False lets clicks pass through everything below it to what lies underneath.
    bool blocksRaycasts = true;
    /// True stops the combination at this group.
    bool ignoreParentGroups = false;

    /// The product of the alphas of the groups on `object` and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

private:
    template <class Fn>
    static void ForEachGroupUpward(const GameObject& object, Fn&& fn);
};
