#include "frontend/render/ShapePainter.h"

#include "engine/render/ShapeRenderer.h"
#include "frontend/render/PixelCanvas.h"
#include "frontend/render/ViewTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

float BoxDistance(glm::vec2 p, glm::vec2 half) {
    const glm::vec2 q = glm::abs(p) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

constexpr int kBlock = 8;

// Shades the box in 8x8 blocks: a block whose centre lies farther than its half-diagonal (plus the
// edge's soft zone) outside the shape is skipped, one as far inside is filled with the interior
// colour, and only blocks on an edge are shaded pixel by pixel. `distance` gives screen pixels;
// `colorAt(d)` the colour (coverage in alpha) at that distance.
template <class Distance, class ColorAt>
void ShadeByDistance(PixelCanvas& canvas, int x0, int y0, int x1, int y1, float softZone, float lipschitz,
                     Distance&& distance, ColorAt&& colorAt) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, canvas.clipTop());
    x1 = std::min(x1, canvas.width());
    y1 = std::min(y1, canvas.clipBottom());
    const glm::vec4 inside = colorAt(-1e9f);
    const float reach = static_cast<float>(kBlock) * 0.7072f * lipschitz + softZone + 1.0f;
    for (int by = y0; by < y1; by += kBlock) {
        const int ey = std::min(by + kBlock, y1);
        for (int bx = x0; bx < x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, x1);
            const glm::vec2 centre{static_cast<float>(bx + ex) * 0.5f, static_cast<float>(by + ey) * 0.5f};
            const float d = distance(centre);
            if (d > reach) {
                continue;
            }
            if (d < -reach) {
                if (inside.w > 1.0f / 512.0f) {
                    for (int y = by; y < ey; ++y) {
                        for (int x = bx; x < ex; ++x) {
                            canvas.BlendUnchecked(x, y, inside);
                        }
                    }
                }
                continue;
            }
            canvas.ShadeBox(bx, by, ex, ey, [&](glm::vec2 p) { return colorAt(distance(p)); });
        }
    }
}

} // namespace

float ShapePainter::Distance(const ShapeRenderer& shape, glm::vec2 p) {
    const glm::vec2 half = shape.size * 0.5f;
    switch (shape.shape) {
    case ShapeRenderer::Shape::Rectangle:
        return BoxDistance(p, half);
    case ShapeRenderer::Shape::RoundedRectangle: {
        const float r = std::clamp(shape.cornerRadius, 0.0f, std::min(half.x, half.y));
        return BoxDistance(p, half - glm::vec2(r)) - r;
    }
    case ShapeRenderer::Shape::Circle:
        return glm::length(p) - half.x;
    case ShapeRenderer::Shape::Ring: {
        const float width = std::clamp(shape.ringWidth, 0.0f, half.x);
        return std::abs(glm::length(p) - (half.x - width * 0.5f)) - width * 0.5f;
    }
    case ShapeRenderer::Shape::Polygon: {
        const auto& points = shape.points;
        if (points.size() < 3) {
            return 1e9f;
        }
        float nearest = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[j];
            const glm::vec2 b = points[i];
            nearest = std::min(nearest, SegmentDistance(p, a, b));
            if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) {
                inside = !inside;
            }
        }
        return inside ? -nearest : nearest;
    }
    }
    return 1e9f;
}

bool ShapePainter::Place(const ViewTransform& view, const ShapeRenderer& shape, Placement& frame) {
    const glm::vec2 c = shape.LocalToWorld({0.0f, 0.0f});
    frame.centre = view.ToScreen(c);
    frame.axisX = view.DirectionToScreen(shape.LocalToWorld({1.0f, 0.0f}) - c);
    frame.axisZ = view.DirectionToScreen(shape.LocalToWorld({0.0f, 1.0f}) - c);
    const float det = frame.axisX.x * frame.axisZ.y - frame.axisX.y * frame.axisZ.x;
    if (std::abs(det) < 1e-9f) {
        return false; // scaled flat or zoomed out to nothing
    }
    frame.inverseRow0 = glm::vec2(frame.axisZ.y, -frame.axisZ.x) / det;
    frame.inverseRow1 = glm::vec2(-frame.axisX.y, frame.axisX.x) / det;
    frame.pixelsPerUnit = std::sqrt(std::abs(det));
    // A local unit spans at most `largest` pixels; distances are scaled by the geometric mean.
    const float a = glm::dot(frame.axisX, frame.axisX), b = glm::dot(frame.axisX, frame.axisZ),
                d = glm::dot(frame.axisZ, frame.axisZ);
    const float largest = std::sqrt(0.5f * (a + d + std::sqrt((a - d) * (a - d) + 4.0f * b * b)));
    frame.lipschitz = std::max(1.0f, largest / frame.pixelsPerUnit);
    glm::vec2 half = shape.size * 0.5f;
    if (shape.shape == ShapeRenderer::Shape::Polygon) {
        half = glm::vec2(0.0f);
        for (const glm::vec2& p : shape.points) {
            half = glm::max(half, glm::abs(p));
        }
    } else if (shape.shape == ShapeRenderer::Shape::Circle || shape.shape == ShapeRenderer::Shape::Ring) {
        half = glm::vec2(shape.size.x * 0.5f);
    }
    frame.halfExtent = half;
    return true;
}

void ShapePainter::Paint(PixelCanvas& canvas, const Placement& placement, const ShapeRenderer& shape,
                         glm::vec4 tint) {
    if (shape.layer > 0) {
        PaintShadow(canvas, placement, shape);
    }
    PaintBody(canvas, placement, shape, tint);
}

void ShapePainter::Paint(PixelCanvas& canvas, const ViewTransform& view, const ShapeRenderer& shape,
                         glm::vec4 tint) {
    Placement placement;
    if (Place(view, shape, placement)) {
        Paint(canvas, placement, shape, tint);
    }
}

void ShapePainter::PaintShadow(PixelCanvas& canvas, const Placement& frame, const ShapeRenderer& shape) {
    // Sun from the upper left of the picture; the shadow falls a little down and to the right.
    const float metres = std::max(frame.halfExtent.x, frame.halfExtent.y);
    const glm::vec2 offset = glm::vec2(0.22f, 0.30f) * std::min(metres, 1.5f) * frame.pixelsPerUnit;
    const float blur = std::max(1.5f, 0.25f * frame.pixelsPerUnit);
    int x0, y0, x1, y1;
    frame.ScreenBox(offset, blur, x0, y0, x1, y1);
    const float alpha = 0.28f * shape.color.w;
    ShadeByDistance(
        canvas, x0, y0, x1, y1, blur, frame.lipschitz,
        [&](glm::vec2 p) { return Distance(shape, frame.ToLocal(p - offset)) * frame.pixelsPerUnit; },
        [&](float d) {
            return glm::vec4(0.24f, 0.15f, 0.08f, alpha * std::clamp(0.5f - d / blur, 0.0f, 1.0f));
        });
}

void ShapePainter::PaintBody(PixelCanvas& canvas, const Placement& frame, const ShapeRenderer& shape,
                             glm::vec4 tint) {
    const glm::vec4 fill = shape.color * tint;
    const glm::vec4 outline = shape.outlineColor;
    const float outlinePixels = std::max(0.0f, shape.outlineWidth) * frame.pixelsPerUnit;
    int x0, y0, x1, y1;
    frame.ScreenBox(glm::vec2(0.0f), 1.0f, x0, y0, x1, y1);
    ShadeByDistance(
        canvas, x0, y0, x1, y1, outlinePixels + 1.0f, frame.lipschitz,
        [&](glm::vec2 p) { return Distance(shape, frame.ToLocal(p)) * frame.pixelsPerUnit; },
        [&](float d) {
            const float coverage = PixelCanvas::EdgeCoverage(d);
            if (coverage <= 0.0f) {
                return glm::vec4(0.0f);
            }
            glm::vec4 color = fill;
            if (outlinePixels > 0.0f) {
                // The outline is a band just inside the edge, so it never changes the shape's size.
                const float band = PixelCanvas::EdgeCoverage(-(d + outlinePixels));
                color = fill + (outline - fill) * band;
            }
            color.w *= coverage;
            return color;
        });
}
