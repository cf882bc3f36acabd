/*
 * Converts a shape's ground-plane geometry to world space through its Transform, and joins or
 * leaves RenderSystem's list as the component is enabled or disabled. Nothing is cached, so each
 * query follows the Transform as it stands.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/GroundPlane.h"
#include "engine/render/RenderSystem.h"

#include <cmath>

glm::vec2 ShapeRenderer::LocalToWorld(glm::vec2 local) const {
    return GroundPlane::ToGround(transform().TransformPoint(GroundPlane::FromGround(local)));
}

glm::vec2 ShapeRenderer::WorldCentre() const {
    return GroundPlane::ToGround(transform().position());
}

float ShapeRenderer::WorldYaw() const {
    return GroundPlane::Yaw(transform().rotation());
}

// Multiplies the absolute local x and z scales from this node up to the root, so a mirrored object
// keeps a positive size; rotations on the way are not considered. Size (2, 4) with local scale
// (-1, 2) under a parent scaled (3, 1) gives (6, 8).
glm::vec2 ShapeRenderer::WorldSize() const {
    glm::vec2 scale{1.0f};
    for (const Transform* node = &transform(); node != nullptr; node = node->parent()) {
        scale *= glm::vec2(std::abs(node->localScale().x), std::abs(node->localScale().z));
    }
    return size * scale;
}

void ShapeRenderer::OnEnable() {
    Engine::Current().GetService<RenderSystem>().Add(*this);
}

void ShapeRenderer::OnDisable() {
    if (RenderSystem* system = Engine::Current().FindService<RenderSystem>()) {
        system->Remove(*this);
    }
}

void ShapeRenderer::Reflect(TypeRegistry& registry) {
    // These numbers follow the declaration order of the Shape enum, so a shape inserted in its
    // middle shifts them here too.
    registry.Enum<ShapeRenderer::Shape>(
        "Shape", {{"Rectangle", 0}, {"RoundedRectangle", 1}, {"Circle", 2}, {"Ring", 3}, {"Polygon", 4}});
    registry.Add<ShapeRenderer>("ShapeRenderer")
        .Field("shape", &ShapeRenderer::shape)
        .Field("size", &ShapeRenderer::size)
        .Field("cornerRadius", &ShapeRenderer::cornerRadius)
        .Field("ringWidth", &ShapeRenderer::ringWidth)
        .Field("points", &ShapeRenderer::points)
        .Field("color", &ShapeRenderer::color)
        .Field("outlineColor", &ShapeRenderer::outlineColor)
        .Field("outlineWidth", &ShapeRenderer::outlineWidth)
        .Field("layer", &ShapeRenderer::layer)
        .Field("visible", &ShapeRenderer::visible);
}
