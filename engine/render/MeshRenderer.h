#pragma once
// MeshRenderer: draws an object's mesh with a list of materials. The materials are shared assets:
// editing sharedMaterial changes every renderer that uses it, while material() first gives this
// renderer a private copy (a car's own paint) and edits that.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

class TypeRegistry;

class MeshRenderer final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    MeshRenderer() : Component(false) {}

    /// One per sub-mesh; the first is the shared material.
    std::vector<std::shared_ptr<Material>> materials;

    /// The first material, or nullptr.
    std::shared_ptr<Material> sharedMaterial() const {
        return materials.empty() ? nullptr : materials.front();
    }
    /// Sets the first material (adding it when the list is empty).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of the first material, made on first use; nullptr without one.
    Material* material();

private:
    std::shared_ptr<Material> ownCopy_; // the copy material() made, while it is still in use
};
