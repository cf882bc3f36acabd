#pragma once
// ImagePainter: draws an Image in its screen rectangle. Sprites are not bitmaps in this game but
// looks chosen by name: "rounded" gives a rounded card with a soft shadow and a gentle top-lit
// gradient, "panel" a larger-radius card, "circle" an ellipse, a name containing "dune" a layered
// dune horizon; anything else (and no sprite) is a plain rectangle. Filled images are cut by their
// fill method and amount (horizontal, vertical, radial 90/180/360, from the fill origin, either
// way round) with anti-aliased cut edges.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class Image;
class PixelCanvas;
struct UiRect;

class ImagePainter {
public:
    /// Draws `image` in `color` (its effective colour with any state tint); `uiScale` is the
    /// canvas scale factor, which sizes corner radii and shadows.
    static void Paint(PixelCanvas& canvas, const Image& image, glm::vec4 color, float uiScale);
    /// 0..1: how much of the pixel at `p` the fill keeps (1 for images that are not Filled).
    static float FillCoverage(const Image& image, const UiRect& rect, glm::vec2 p);
};
