#include "engine/physics/BoxCollider.h"

#include "engine/reflect/TypeRegistry.h"

#include <cmath>

ColliderShape BoxCollider::Shape(glm::vec2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = glm::vec2(size.x * std::abs(scale.x), size.z * std::abs(scale.y)) * 0.5f;
    return shape;
}

void BoxCollider::Reflect(TypeRegistry& registry) {
    registry.Add<BoxCollider>("BoxCollider", "Collider").Field("size", &BoxCollider::size);
}
