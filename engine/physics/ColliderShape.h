#pragma once
// ColliderShape: the outline of a collider in the ground plane, in metres, before it is placed on
// a body. Colliders describe themselves with it; the physics world turns it into a Box2D shape.

#include <glm/vec2.hpp>

struct ColliderShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    glm::vec2 halfExtents{0.5f}; // Box: half the size along local X and Z
    float radius = 0.5f;         // Circle

    bool operator==(const ColliderShape&) const = default;
};
