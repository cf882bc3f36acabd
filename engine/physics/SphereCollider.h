#pragma once
// SphereCollider: a circle in the ground plane, scaled by the larger of the object's X and Z scale.

#include "engine/physics/Collider.h"

class TypeRegistry;

class SphereCollider final : public Collider {
public:
    static void Reflect(TypeRegistry& registry);

    /// Metres, before scaling.
    float radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape Shape(glm::vec2 scale) const override;

private:
    float radius_ = 0.5f;
};
