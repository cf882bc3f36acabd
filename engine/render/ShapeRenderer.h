#pragma once
// ShapeRenderer: a flat shape on the ground, what the top-down renderer draws for an object (a
// car body, a track edge, a checkpoint ring). The shape lies in the object's local X-Z plane,
// centred on its Transform, and is placed by the Transform's world position, yaw and scale.
// Draw order: layer, then world height (Y), then the order the renderers were enabled.

#include "engine/core/Component.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

class TypeRegistry;

class ShapeRenderer final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    enum class Shape { Rectangle, RoundedRectangle, Circle, Ring, Polygon };

    ShapeRenderer() : Component(false) {}

    Shape shape = Shape::Rectangle;
    /// Width (local X) and length (local Z) in metres; a circle or ring uses size.x as diameter.
    glm::vec2 size{1.0f, 1.0f};
    float cornerRadius = 0.0f;
    /// The ring's thickness, metres inwards from its outer edge.
    float ringWidth = 0.1f;
    /// A polygon's corners in local (x, z) metres, in order.
    std::vector<glm::vec2> points;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Metres; 0 draws no outline.
    float outlineWidth = 0.0f;
    /// Higher layers draw over lower ones.
    int layer = 0;
    bool visible = true;

    /// A point of the shape's local (x, z) plane on the world ground plane (x, z).
    glm::vec2 LocalToWorld(glm::vec2 local) const;
    /// The world ground position of the shape's centre.
    glm::vec2 WorldCentre() const;
    /// Radians about the vertical.
    float WorldYaw() const;
    /// size times the Transform's world scale (x, z).
    glm::vec2 WorldSize() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    std::uint64_t enableOrder_ = 0; // ties in the draw order go by this
};
