#pragma once
// ImagePainter: an Image in its screen rectangle, as triangles. Sprite names choose the look:
// "rounded" a card with a radius of about a quarter of its short side, a top-lit gradient and a
// soft shadow, "panel" a card with a larger radius, "circle" an ellipse; names the SpriteLibrary
// has a picture for (the coin, the dune horizons, the arrow) a textured quad tinted by the colour
// and turned by the object's rotation about Z (counterclockwise on screen); no sprite a
// plain rectangle, and any other name too (logged once). Filled images are cut by their fill
// method and amount (horizontal, vertical, radial 90/180/360, from the fill origin, either way
// round): the outline is clipped by the cut's half-planes before it becomes triangles.

#include "frontend/ui/CardCache.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

class GeometryBatch;
class Image;
class SpriteLibrary;
struct UiRect;

class ImagePainter {
public:
    explicit ImagePainter(SpriteLibrary& sprites) : sprites_(sprites) { clipped_.reserve(256); }

    /// Adds `image` in `color` (its effective colour with any state look); `uiScale` is the canvas
    /// scale factor, which sizes corner radii and shadows; `screen` the picture's size.
    void Paint(GeometryBatch& batch, const Image& image, glm::vec4 color, float uiScale, glm::vec2 screen);
    /// Starts a frame (the cards kept as textures are those of the frames before).
    void BeginFrame() { cards_.BeginFrame(); }

private:
    /// A rounded or panel card with its soft shadow, in `r` on the batch's picture.
    static void PaintCard(GeometryBatch& batch, const UiRect& r, float radius, glm::vec4 color,
                          float uiScale);
    /// The card's top-lit body, batch.contour() being its outline.
    static void PaintCardBody(GeometryBatch& batch, const UiRect& r, glm::vec4 color);
    void PaintTexture(GeometryBatch& batch, const Image& image, const UiRect& r, glm::vec4 color);
    /// Fills batch.contour() as cut by the image's fill.
    void FillCut(GeometryBatch& batch, const Image& image, const UiRect& r, glm::vec4 color);
    /// Keeps the part of batch.contour() where dot(p - point, normal) <= 0.
    void Clip(GeometryBatch& batch, glm::vec2 point, glm::vec2 normal);

    SpriteLibrary& sprites_;
    std::vector<glm::vec2> clipped_;
    std::vector<glm::vec2> outline_;
    CardCache cards_;
};
