/*
 * Manages a renderer's first material, either shared with others or copied for this renderer
 * alone.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/reflect/TypeRegistry.h"

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials.front() = std::move(material);
    }
}

Material* MeshRenderer::material() {
    if (materials.empty() || materials.front() == nullptr) {
        return nullptr;
    }
    // Copies only while the first slot holds something other than this renderer's copy. Repeated
    // calls return the same copy; after SetSharedMaterial puts in another material, the next call
    // copies that one.
    if (materials.front() != ownCopy_) {
        const Material& shared = *materials.front();
        Material copy = shared;
        ownCopy_ = std::make_shared<Material>(std::move(copy));
        materials.front() = ownCopy_;
    }
    return ownCopy_.get();
}

void MeshRenderer::Reflect(TypeRegistry& registry) {
    registry.Add<MeshRenderer>("MeshRenderer").Field("materials", &MeshRenderer::materials);
}
