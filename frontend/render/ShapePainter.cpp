#include "frontend/render/ShapePainter.h"

#include "engine/core/SaturatingCast.h"
#include "engine/render/ShapeRenderer.h"
#include "frontend/render/GeometryBatch.h"
#include "frontend/render/ViewTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Segments for a quarter turn of an arc `pixels` in radius: chords within a fifth of a pixel.
int ArcSegments(float pixels) {
    return std::clamp(SaturatingCast::Ceil(std::sqrt(std::max(pixels, 0.0f)) * 1.5f), 3, 24);
}

bool Convex(ShapeRenderer::Shape shape) {
    return shape != ShapeRenderer::Shape::Polygon;
}

// A band between two offsets of the contour with soft edges on both sides.
void Band(GeometryBatch& batch, float inner, float outer, glm::vec4 color, float feather) {
    glm::vec4 clear = color;
    clear.w = 0.0f;
    const float half = feather * 0.5f;
    const int a = batch.Ring(inner - half, clear);
    const int b = batch.Ring(inner + half, color);
    const int c = batch.Ring(outer - half, color);
    const int d = batch.Ring(outer + half, clear);
    batch.Strip(a, b);
    batch.Strip(b, c);
    batch.Strip(c, d);
}

} // namespace

bool ShapePainter::Place(const ViewTransform& view, const ShapeRenderer& shape, glm::vec2 screen,
                         Placement& frame) {
    const glm::vec2 c = shape.LocalToWorld({0.0f, 0.0f});
    frame.centre = view.ToScreen(c);
    frame.axisX = view.DirectionToScreen(shape.LocalToWorld({1.0f, 0.0f}) - c);
    frame.axisZ = view.DirectionToScreen(shape.LocalToWorld({0.0f, 1.0f}) - c);
    const float det = frame.axisX.x * frame.axisZ.y - frame.axisX.y * frame.axisZ.x;
    if (std::abs(det) < 1e-9f) {
        return false; // scaled flat or zoomed out to nothing
    }
    frame.pixelsPerUnit = std::sqrt(std::abs(det));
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
    // Off screen (with room for the shadow): nothing to send.
    const glm::vec2 reach = glm::abs(frame.axisX * half.x) + glm::abs(frame.axisZ * half.y) +
                            glm::vec2(2.0f + 0.6f * frame.pixelsPerUnit);
    return frame.centre.x + reach.x >= 0 && frame.centre.y + reach.y >= 0 &&
           frame.centre.x - reach.x <= screen.x && frame.centre.y - reach.y <= screen.y;
}

bool ShapePainter::Outline(GeometryBatch& batch, const Placement& frame, const ShapeRenderer& shape,
                           glm::vec2 offset) {
    std::vector<glm::vec2>& contour = batch.contour();
    contour.clear();
    const glm::vec2 half = shape.size * 0.5f;
    auto add = [&](glm::vec2 local) { contour.push_back(frame.ToScreen(local) + offset); };
    auto arc = [&](glm::vec2 centre, float radius, float from, int segments, float sweep) {
        for (int i = 0; i <= segments; ++i) {
            const float a = from + sweep * static_cast<float>(i) / static_cast<float>(segments);
            add(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    };
    switch (shape.shape) {
    case ShapeRenderer::Shape::Rectangle:
        add({-half.x, -half.y});
        add({half.x, -half.y});
        add({half.x, half.y});
        add({-half.x, half.y});
        break;
    case ShapeRenderer::Shape::RoundedRectangle: {
        const float r = std::clamp(shape.cornerRadius, 0.0f, std::min(half.x, half.y));
        const int segments = ArcSegments(r * frame.pixelsPerUnit);
        const glm::vec2 inner = half - glm::vec2(r);
        arc({inner.x, inner.y}, r, 0.0f, segments, 0.5f * kPi);
        arc({-inner.x, inner.y}, r, 0.5f * kPi, segments, 0.5f * kPi);
        arc({-inner.x, -inner.y}, r, kPi, segments, 0.5f * kPi);
        arc({inner.x, -inner.y}, r, 1.5f * kPi, segments, 0.5f * kPi);
        break;
    }
    case ShapeRenderer::Shape::Circle:
    case ShapeRenderer::Shape::Ring: {
        const int quarter = ArcSegments(frame.halfExtent.x * frame.pixelsPerUnit);
        arc({0.0f, 0.0f}, frame.halfExtent.x, 0.0f, 4 * quarter - 1,
            2.0f * kPi * static_cast<float>(4 * quarter - 1) / static_cast<float>(4 * quarter));
        break;
    }
    case ShapeRenderer::Shape::Polygon:
        for (const glm::vec2& p : shape.points) {
            add(p);
        }
        break;
    }
    return batch.CloseContour(Convex(shape.shape));
}

void ShapePainter::Paint(GeometryBatch& batch, const Placement& placement, const ShapeRenderer& shape,
                         glm::vec4 tint) {
    PaintBody(batch, placement, shape, tint);
}

void ShapePainter::PaintShadow(GeometryBatch& batch, const Placement& frame, const ShapeRenderer& shape) {
    // Sun from the upper left of the picture; the shadow falls a little down and to the right.
    const float metres = std::max(frame.halfExtent.x, frame.halfExtent.y);
    const glm::vec2 offset = glm::vec2(0.22f, 0.30f) * std::min(metres, 1.5f) * frame.pixelsPerUnit;
    const float blur = std::max(1.5f, 0.25f * frame.pixelsPerUnit);
    const glm::vec4 color{0.24f, 0.15f, 0.08f, 0.28f * shape.color.w};
    if (shape.layer <= 0 || color.w <= 0.0f || !Outline(batch, frame, shape, offset)) {
        return;
    }
    const float smallest = std::min(frame.halfExtent.x, frame.halfExtent.y) * frame.pixelsPerUnit;
    if (shape.shape == ShapeRenderer::Shape::Ring) {
        const float width = std::clamp(shape.ringWidth, 0.0f, frame.halfExtent.x) * frame.pixelsPerUnit;
        Band(batch, -width, 0.0f, color, blur);
        return;
    }
    glm::vec4 clear = color;
    clear.w = 0.0f;
    const int inner = batch.Ring(-std::min(blur * 0.5f, smallest * 0.8f), color);
    const int outer = batch.Ring(blur * 0.5f, clear);
    batch.Strip(inner, outer);
    batch.Fill(inner, Convex(shape.shape));
}

void ShapePainter::PaintBody(GeometryBatch& batch, const Placement& frame, const ShapeRenderer& shape,
                             glm::vec4 tint) {
    const glm::vec4 fill = shape.color * tint;
    if (!Outline(batch, frame, shape, glm::vec2(0.0f))) {
        return;
    }
    const float smallest = std::min(frame.halfExtent.x, frame.halfExtent.y) * frame.pixelsPerUnit;
    if (shape.shape == ShapeRenderer::Shape::Ring) {
        const float width = std::clamp(shape.ringWidth, 0.0f, frame.halfExtent.x) * frame.pixelsPerUnit;
        Band(batch, -width, 0.0f, fill, 1.0f);
        return;
    }
    const float outline = std::min(std::max(0.0f, shape.outlineWidth) * frame.pixelsPerUnit, smallest * 0.8f);
    if (outline < 0.05f || shape.outlineColor.w <= 0.0f) {
        batch.FillContour(fill, Convex(shape.shape));
        return;
    }
    // The outline is a band just inside the edge, so it never changes the shape's size.
    glm::vec4 clear = shape.outlineColor;
    clear.w = 0.0f;
    const int edge = batch.Ring(0.5f, clear);
    const int band = batch.Ring(-0.5f, shape.outlineColor);
    const int bandInside = batch.Ring(-std::max(outline, 0.5f), shape.outlineColor);
    const int body = batch.Ring(-std::max(outline, 0.5f), fill);
    batch.Strip(band, edge);
    batch.Strip(bandInside, band);
    batch.FillOpaqueWhere(body, Convex(shape.shape), fill);
}
