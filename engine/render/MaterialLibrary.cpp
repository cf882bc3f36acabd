/*
 * Shares materials by name: look-ups return the same instance until Register replaces it.
 */
#include "engine/render/MaterialLibrary.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

#include <cassert>

std::shared_ptr<Material> MaterialLibrary::GetOrCreate(std::string_view name) {
    if (auto existing = Find(name)) {
        return existing;
    }
    return Register(std::make_shared<Material>(std::string(name)));
}

std::shared_ptr<Material> MaterialLibrary::Register(std::shared_ptr<Material> material) {
    assert(material != nullptr);
    // The name is read before the pointer is moved from. Replacing a slot affects later look-ups
    // only; holders of the old material keep it alive through their own shared_ptr.
    auto& slot = materials_[material->name()];
    slot = std::move(material);
    return slot;
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
    const auto found = materials_.find(name);
    return found != materials_.end() ? found->second : nullptr;
}

void MaterialLibrary::InstallAssetLookup() {
    // Materials are shared by name; a name used for the first time makes a new white material.
    AssetSlot<Material>::find = [](std::string_view name) {
        return Engine::Current().GetService<MaterialLibrary>().GetOrCreate(name);
    };
}
