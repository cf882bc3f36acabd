/*
 * Supplies a circle whose radius reports its own changes and is scaled only when the shape is
 * asked for.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/SameBits.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>

void SphereCollider::SetRadius(float radius) {
    if (!SameBits(radius_, radius)) {
        radius_ = radius;
        OwnValueChanged();
    }
}

ColliderShape SphereCollider::Shape(glm::vec2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    // Absolute values keep a mirroring scale from flipping the sign: radius 0.5 with scale (-3, 2)
    // gives 1.5.
    shape.radius = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
    return shape;
}

void SphereCollider::Reflect(TypeRegistry& registry) {
    registry.Add<SphereCollider>("SphereCollider", "Collider")
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}
