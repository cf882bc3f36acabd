#include "frontend/render/RibbonPainter.h"

#include "frontend/render/GeometryBatch.h"
#include "frontend/render/ViewTransform.h"
#include "sdk/spline/RoadRibbon.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace {

// Vertices across one section, left to right: fringe, edge, edge | road, road | edge, edge, fringe.
constexpr int kAcross = 8;

} // namespace

void RibbonPainter::Paint(GeometryBatch& batch, const ViewTransform& view, RoadRibbon& ribbon) {
    const std::vector<RoadRibbon::Section>& sections = ribbon.sections();
    if (!ribbon.visible || sections.size() < 2) {
        return;
    }
    glm::vec4 fringe = ribbon.edgeColor;
    fringe.w = 0.0f;
    const int first = static_cast<int>(batch.vertexCount());
    for (const RoadRibbon::Section& s : sections) {
        const glm::vec2 centre = view.ToScreen(s.centre);
        const glm::vec2 across = view.DirectionToScreen(s.normal);
        const float pixels = glm::length(across);
        const glm::vec2 unit = pixels > 1e-6f ? across / pixels : glm::vec2(0.0f);
        const float leftEdge = std::clamp(s.left - ribbon.edgeWidth, 0.0f, s.left);
        const float rightEdge = std::clamp(s.right - ribbon.edgeWidth, 0.0f, s.right);
        batch.AddVertex(centre + across * s.left + unit, fringe);
        batch.AddVertex(centre + across * s.left, ribbon.edgeColor);
        batch.AddVertex(centre + across * leftEdge, ribbon.edgeColor);
        batch.AddVertex(centre + across * leftEdge, ribbon.color);
        batch.AddVertex(centre - across * rightEdge, ribbon.color);
        batch.AddVertex(centre - across * rightEdge, ribbon.edgeColor);
        batch.AddVertex(centre - across * s.right, ribbon.edgeColor);
        batch.AddVertex(centre - across * s.right - unit, fringe);
    }
    const int count = static_cast<int>(sections.size());
    const int joins = ribbon.closed() ? count : count - 1;
    for (int i = 0; i < joins; ++i) {
        const int a = first + i * kAcross;
        const int b = first + ((i + 1) % count) * kAcross;
        for (int k = 0; k < kAcross - 1; ++k) {
            if (k == 2 || k == 4) {
                continue; // the colour changes there: no area between the twin vertices
            }
            batch.AddTriangle(a + k, a + k + 1, b + k + 1);
            batch.AddTriangle(a + k, b + k + 1, b + k);
        }
    }
    // Centre dashes, over the road.
    if (ribbon.markingWidth <= 0.0f) {
        return;
    }
    const float half = ribbon.markingWidth * 0.5f;
    for (int i = 0; i < joins; ++i) {
        const RoadRibbon::Section& from = sections[static_cast<std::size_t>(i)];
        const RoadRibbon::Section& to = sections[static_cast<std::size_t>((i + 1) % count)];
        if (!ribbon.DashAt(from.distance)) {
            continue;
        }
        const glm::vec2 corners[4] = {
            view.ToScreen(from.centre + from.normal * half), view.ToScreen(to.centre + to.normal * half),
            view.ToScreen(to.centre - to.normal * half), view.ToScreen(from.centre - from.normal * half)};
        const glm::vec2 uvs[4] = {};
        batch.AddQuad(corners, uvs, ribbon.markingColor);
    }
}
