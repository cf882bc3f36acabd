/*
 * Each call to Switch_Texture applies the entry at `id` to the target renderers and then steps
 * `id`, so the public field is both the starting position and the running cursor. Targets that
 * cannot take a texture are passed over, and warned_ and warnedEmpty_ limit each complaint to once
 * however often the switch is used.
 */
#include "game/story/Texture_Switch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformService.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

void Texture_Switch::Switch_Texture() {
    if (textures.empty()) {
        if (!warnedEmpty_) {
            warnedEmpty_ = true;
            Log::Warning("Scenery", gameObject().Name() + ": Texture_Switch has no textures to apply");
        }
        return;
    }
    // `id` is a registered public field, so it may hold an out-of-range value: with 3 textures, 7
    // becomes 2 and -1 becomes 0. The empty check above keeps the upper bound from falling to -1.
    id = std::clamp(id, 0, static_cast<int>(textures.size()) - 1);
    const std::string& texture = textures[static_cast<std::size_t>(id)];
    for (const Ref<MeshRenderer>& target : targetRenderers) {
        MeshRenderer* renderer = target.Get();
        if (renderer == nullptr) {
            continue;
        }
        if (renderer->materials.size() < 2 || renderer->materials[1] == nullptr) {
            if (FirstMiss(target)) {
                Log::Warning("Scenery",
                             renderer->gameObject().Name() +
                                 ": a texture switch needs a second material; this renderer is skipped");
            }
            continue;
        }
        renderer->materials[1]->SetTexture(kTextureProperty, texture);
    }
    // Steps even when no renderer took the texture; with 3 textures, 2 becomes 3 and wraps to 0.
    ++id;
    if (id > static_cast<int>(textures.size()) - 1) {
        id = 0;
    }
}

bool Texture_Switch::FirstMiss(const Ref<MeshRenderer>& renderer) {
    if (std::find(warned_.begin(), warned_.end(), renderer) != warned_.end()) {
        return false;
    }
    warned_.push_back(renderer);
    return true;
}

void Texture_Switch::Update() {
    if (PlatformService::Get().device().GetKeyDown(kHideKey)) {
        gameObject().SetActive(false);
    }
}

void Texture_Switch::Reflect(TypeRegistry& registry) {
    registry.Add<Texture_Switch>("Texture_Switch")
        .Field("textures", &Texture_Switch::textures)
        .Field("targetRenderers", &Texture_Switch::targetRenderers)
        .Field("id", &Texture_Switch::id)
        .Operation("Switch_Texture", &Texture_Switch::Switch_Texture);
}
