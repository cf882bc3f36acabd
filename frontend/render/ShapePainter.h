#pragma once
// ShapePainter: draws one ShapeRenderer (rectangle, rounded rectangle, circle, ring or polygon,
// with its outline) onto the canvas. The shape's local X-Z frame is carried to the screen through
// the view, and its screen box is shaded from the signed distance to the shape in local units, so
// edges are anti-aliased at any zoom, yaw and scale. Shapes above the ground layer (layer > 0)
// also cast a soft shadow, which makes cars and props sit on the sand. Placing (which reads the
// Transform) and painting (which reads only the shape's own fields) are separate steps, so one
// picture can be painted in bands on several threads.

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class PixelCanvas;
class ShapeRenderer;
class ViewTransform;

class ShapePainter {
public:
    /// Where a shape lies on screen, worked out once per frame on the game thread.
    struct Placement {
        glm::vec2 centre{0.0f};                         // screen pixels of the local origin
        glm::vec2 axisX{0.0f};                          // screen pixels per local unit along X
        glm::vec2 axisZ{0.0f};                          // ... along Z
        glm::vec2 inverseRow0{0.0f}, inverseRow1{0.0f}; // screen offset -> local units
        float pixelsPerUnit = 1.0f;
        /// How much faster than a pixel per pixel the scaled distance can change (1 without
        /// anisotropic scale); block tests widen their margins by it.
        float lipschitz = 1.0f;
        glm::vec2 halfExtent{0.0f}; // local units

        glm::vec2 ToLocal(glm::vec2 screen) const {
            const glm::vec2 d = screen - centre;
            return {glm::dot(inverseRow0, d), glm::dot(inverseRow1, d)};
        }
        /// The pixel box of the shape moved by `offset`, widened by `margin` pixels.
        void ScreenBox(glm::vec2 offset, float margin, int& x0, int& y0, int& x1, int& y1) const {
            const glm::vec2 reach =
                glm::abs(axisX * halfExtent.x) + glm::abs(axisZ * halfExtent.y) + glm::vec2(margin + 1.0f);
            const glm::vec2 c = centre + offset;
            x0 = static_cast<int>(std::floor(c.x - reach.x));
            y0 = static_cast<int>(std::floor(c.y - reach.y));
            x1 = static_cast<int>(std::ceil(c.x + reach.x));
            y1 = static_cast<int>(std::ceil(c.y + reach.y));
        }
    };

    /// Places `shape` in the view; false when it has no area on screen.
    static bool Place(const ViewTransform& view, const ShapeRenderer& shape, Placement& out);
    /// Draws a placed shape with its fill multiplied by `tint` (a material's base colour).
    static void Paint(PixelCanvas& canvas, const Placement& placement, const ShapeRenderer& shape,
                      glm::vec4 tint = glm::vec4(1.0f));
    /// Place and Paint in one.
    static void Paint(PixelCanvas& canvas, const ViewTransform& view, const ShapeRenderer& shape,
                      glm::vec4 tint = glm::vec4(1.0f));
    /// Signed distance (negative inside) from a local (x, z) point to the shape, local units.
    static float Distance(const ShapeRenderer& shape, glm::vec2 local);

private:
    static void PaintShadow(PixelCanvas& canvas, const Placement& frame, const ShapeRenderer& shape);
    static void PaintBody(PixelCanvas& canvas, const Placement& frame, const ShapeRenderer& shape,
                          glm::vec4 tint);
};
