#include "engine/physics/SphereCollider.h"

#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>

ColliderShape SphereCollider::Shape(glm::vec2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.radius = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    return shape;
}

void SphereCollider::Reflect(TypeRegistry& registry) {
    registry.Add<SphereCollider>("SphereCollider", "Collider").Field("radius", &SphereCollider::radius);
}
