/*
 * Turns the size into a ground-plane outline and reports changes to the base class.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/SameBits.h"
#include "engine/reflect/TypeRegistry.h"

#include <cmath>

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!SameBits(size_, size)) {
        size_ = size;
        OwnValueChanged();
    }
}

ColliderShape BoxCollider::Shape(glm::vec2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    // Z becomes the outline's y. The absolute value keeps mirrored objects positive: size.x 2 with
    // scale -3 gives a half extent of 3.
    shape.halfExtents = glm::vec2(size_.x * std::abs(scale.x), size_.z * std::abs(scale.y)) * 0.5f;
    return shape;
}

void BoxCollider::Reflect(TypeRegistry& registry) {
    registry.Add<BoxCollider>("BoxCollider", "Collider")
        .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}
