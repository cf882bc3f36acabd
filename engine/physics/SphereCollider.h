#pragma once
// SphereCollider: a circle in the ground plane, scaled by the larger of the object's X and Z scale.

#include "engine/physics/Collider.h"

class TypeRegistry;

class SphereCollider final : public Collider {
public:
    static void Reflect(TypeRegistry& registry);

    SphereCollider() : Collider(radius) {}

    /// Metres, before scaling.
    float radius = 0.5f;

    ColliderShape Shape(glm::vec2 scale) const override;
};
