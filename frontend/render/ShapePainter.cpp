#include "frontend/render/ShapePainter.h"

#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "frontend/render/ArcSegments.h"
#include "frontend/render/GeometryBatch.h"
#include "frontend/render/ViewTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Segments for a quarter turn of an arc `pixels` in radius: chords within a fifth of a pixel.
int QuarterSegments(float pixels) {
    return ArcSegments::QuarterTurn(pixels, 1.5f, 3);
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
    // The band between the soft edges is one colour: opaque, it needs no blending.
    batch.SetOpaque(color.w >= 1.0f);
    batch.Strip(b, c);
    batch.SetOpaque(false);
    batch.Strip(c, d);
}

} // namespace

bool ShapePainter::Place(const ViewTransform& view, const ShapeRenderer& shape, glm::vec2 screen,
                         Placement& frame) {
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
    // Most of a dressed course is off the picture: a circle about the centre that holds the shape
    // and its shadow at the largest scale along its parents rules those out with one walk up the
    // hierarchy, before the shape's axes take two more.
    float scale = 1.0f;
    for (const Transform* node = &shape.transform(); node != nullptr; node = node->parent()) {
        const glm::vec3 s = glm::abs(node->localScale());
        scale *= std::max({s.x, s.y, s.z});
    }
    const glm::vec2 c = shape.WorldCentre();
    frame.centre = view.ToScreen(c);
    const float pixels = (glm::length(view.axisX()) + glm::length(view.axisZ())) * scale;
    const float bound = (glm::length(half) + 0.6f) * pixels + 2.0f;
    if (frame.centre.x + bound < 0 || frame.centre.y + bound < 0 || frame.centre.x - bound > screen.x ||
        frame.centre.y - bound > screen.y) {
        return false;
    }
    frame.axisX = view.DirectionToScreen(shape.LocalToWorld({1.0f, 0.0f}) - c);
    frame.axisZ = view.DirectionToScreen(shape.LocalToWorld({0.0f, 1.0f}) - c);
    const float det = frame.axisX.x * frame.axisZ.y - frame.axisX.y * frame.axisZ.x;
    if (std::abs(det) < 1e-9f) {
        return false; // scaled flat or zoomed out to nothing
    }
    frame.pixelsPerUnit = std::sqrt(std::abs(det));
    // Off screen (with room for the shadow): nothing to send.
    const glm::vec2 reach = glm::abs(frame.axisX * half.x) + glm::abs(frame.axisZ * half.y) +
                            glm::vec2(2.0f + 0.6f * frame.pixelsPerUnit);
    return frame.centre.x + reach.x >= 0 && frame.centre.y + reach.y >= 0 &&
           frame.centre.x - reach.x <= screen.x && frame.centre.y - reach.y <= screen.y;
}

bool ShapePainter::Covers(const Placement& frame, const ShapeRenderer& shape, glm::vec4 tint,
                          glm::vec2 screen) {
    using Shape = ShapeRenderer::Shape;
    if ((shape.color * tint).w < 1.0f ||
        (shape.shape != Shape::Rectangle && shape.shape != Shape::RoundedRectangle &&
         shape.shape != Shape::Circle)) {
        return false;
    }
    const float det = frame.axisX.x * frame.axisZ.y - frame.axisX.y * frame.axisZ.x;
    const float scale = std::min(glm::length(frame.axisX), glm::length(frame.axisZ));
    if (std::abs(det) < 1e-9f || scale < 1e-6f) {
        return false;
    }
    // The soft edge (and chords) and the outline band, in local units, stay off the picture.
    const float margin = 2.0f / scale + std::max(0.0f, shape.outlineWidth);
    const glm::vec2 inside = frame.halfExtent - glm::vec2(margin);
    const float radius =
        shape.shape == Shape::Circle ? frame.halfExtent.x
        : shape.shape == Shape::RoundedRectangle
            ? std::clamp(shape.cornerRadius, 0.0f, std::min(frame.halfExtent.x, frame.halfExtent.y))
            : 0.0f;
    const glm::vec2 box = frame.halfExtent - glm::vec2(radius); // where the corner arcs are centred
    for (const glm::vec2 corner :
         {glm::vec2(0.0f), glm::vec2(screen.x, 0.0f), screen, glm::vec2(0.0f, screen.y)}) {
        const glm::vec2 d = corner - frame.centre;
        // The picture's corner in the shape's local frame (the placement's axes inverted).
        const glm::vec2 local{(d.x * frame.axisZ.y - d.y * frame.axisZ.x) / det,
                              (frame.axisX.x * d.y - frame.axisX.y * d.x) / det};
        if (std::abs(local.x) > inside.x || std::abs(local.y) > inside.y) {
            return false;
        }
        if (radius > margin &&
            glm::length(glm::max(glm::abs(local) - box, glm::vec2(0.0f))) > radius - margin) {
            return false;
        }
    }
    return true;
}

bool ShapePainter::Outline(GeometryBatch& batch, const Placement& frame, const ShapeRenderer& shape,
                           glm::vec2 offset, bool soft) {
    // A soft outline (a shadow's, under its blur) takes half the arc segments.
    auto segmentsFor = [soft](float pixels) {
        return soft ? ArcSegments::Soft(QuarterSegments(pixels)) : QuarterSegments(pixels);
    };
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
        ArcSegments::RoundedCorners(half, r, segmentsFor(r * frame.pixelsPerUnit), add);
        break;
    }
    case ShapeRenderer::Shape::Circle:
    case ShapeRenderer::Shape::Ring: {
        const int quarter = segmentsFor(frame.halfExtent.x * frame.pixelsPerUnit);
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
    if (shape.layer <= 0 || color.w <= 0.0f || !Outline(batch, frame, shape, offset, blur >= 2.0f)) {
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
    // An opaque outline band is written without blending, which leaves the same pixels far faster.
    const bool solid = shape.outlineColor.w >= 1.0f;
    batch.SetOpaque(solid);
    batch.Strip(bandInside, band);
    if (solid && fill.w >= 1.0f) {
        batch.Fill(body, Convex(shape.shape));
        batch.SetOpaque(false);
        return;
    }
    batch.SetOpaque(false);
    batch.FillOpaqueWhere(body, Convex(shape.shape), fill);
}
