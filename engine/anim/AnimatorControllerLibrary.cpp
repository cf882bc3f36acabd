/*
 * Keeps shared controllers in a map under their own names and connects asset look-ups by name to
 * the current engine's map. Register overwrites the slot; whoever still holds the earlier shared
 * pointer keeps that controller alive.
 */
#include "engine/anim/AnimatorControllerLibrary.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

#include <cassert>

std::shared_ptr<const AnimatorController>
AnimatorControllerLibrary::Register(std::shared_ptr<const AnimatorController> controller) {
    assert(controller != nullptr);
    // The key is read before the move below empties the pointer.
    auto& slot = controllers_[controller->name()];
    slot = std::move(controller);
    return slot;
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Find(std::string_view name) const {
    const auto found = controllers_.find(name);
    return found != controllers_.end() ? found->second : nullptr;
}

void AnimatorControllerLibrary::InstallAssetLookup() {
    AssetSlot<const AnimatorController>::find = [](std::string_view name) {
        return Engine::Current().GetService<AnimatorControllerLibrary>().Find(name);
    };
}
