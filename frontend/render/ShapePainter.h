#pragma once
// ShapePainter: one ShapeRenderer (rectangle, rounded rectangle, circle, ring or polygon, with its
// outline) as triangles. The shape's outline is built in its local X-Z frame, carried to the
// screen through the view and handed to a GeometryBatch, which gives it a one-pixel soft edge, so
// it is anti-aliased at any zoom, yaw and scale. The outline colour is a band just inside the
// edge. Shapes above the ground layer (layer > 0) also cast a soft shadow down and to the right,
// which makes cars and props sit on the sand; the frame draws the shadows after the ground layer
// and before everything above it, so shadows fall on the sand and the roads, not on other shapes.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class GeometryBatch;
class ShapeRenderer;
class ViewTransform;

class ShapePainter {
public:
    /// Where a shape lies on screen, worked out once per frame.
    struct Placement {
        glm::vec2 centre{0.0f}; // screen pixels of the local origin
        glm::vec2 axisX{0.0f};  // screen pixels per local unit along X
        glm::vec2 axisZ{0.0f};  // ... along Z
        float pixelsPerUnit = 1.0f;
        glm::vec2 halfExtent{0.0f}; // local units

        glm::vec2 ToScreen(glm::vec2 local) const { return centre + axisX * local.x + axisZ * local.y; }
    };

    /// Places `shape` in the view; false when it has no area on screen or lies off `screen`.
    static bool Place(const ViewTransform& view, const ShapeRenderer& shape, glm::vec2 screen,
                      Placement& out);
    /// Adds a placed shape with its fill multiplied by `tint` (a material's base colour).
    static void Paint(GeometryBatch& batch, const Placement& placement, const ShapeRenderer& shape,
                      glm::vec4 tint = glm::vec4(1.0f));
    /// True when the placed shape's fill, multiplied by `tint`, is opaque and covers all of `screen`
    /// with its edge and outline band off the picture: whatever lies under it cannot show.
    static bool Covers(const Placement& placement, const ShapeRenderer& shape, glm::vec4 tint,
                       glm::vec2 screen);
    /// Adds the soft shadow a shape above the ground layer casts (nothing for layer <= 0).
    static void PaintShadow(GeometryBatch& batch, const Placement& frame, const ShapeRenderer& shape);

private:
    static bool Outline(GeometryBatch& batch, const Placement& frame, const ShapeRenderer& shape,
                        glm::vec2 offset, bool soft = false);
    static void PaintBody(GeometryBatch& batch, const Placement& frame, const ShapeRenderer& shape,
                          glm::vec4 tint);
};
