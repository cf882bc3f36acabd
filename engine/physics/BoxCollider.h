#pragma once
// BoxCollider: a rectangle in the ground plane, `size.x` wide (local X) and `size.z` long (local Z),
// scaled by the object's scale. size.y is kept for scene files and ignored.

#include "engine/physics/Collider.h"

class TypeRegistry;

class BoxCollider final : public Collider {
public:
    static void Reflect(TypeRegistry& registry);

    /// Metres along local X, Y (ignored) and Z, before scaling.
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

    ColliderShape Shape(glm::vec2 scale) const override;

private:
    glm::vec3 size_{1.0f};
};
