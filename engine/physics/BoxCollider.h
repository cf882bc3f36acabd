#pragma once
// BoxCollider: a rectangle in the ground plane, `size.x` wide (local X) and `size.z` long (local Z),
// scaled by the object's scale. size.y is kept for scene files and ignored.

#include "engine/physics/Collider.h"

class TypeRegistry;

class BoxCollider final : public Collider {
public:
    static void Reflect(TypeRegistry& registry);

    BoxCollider() : Collider(size) {}

    /// Metres along local X, Y (ignored) and Z, before scaling.
    glm::vec3 size{1.0f};

    ColliderShape Shape(glm::vec2 scale) const override;
};
