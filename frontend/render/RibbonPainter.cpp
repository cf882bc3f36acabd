#include "frontend/render/RibbonPainter.h"

#include "frontend/render/GeometryBatch.h"
#include "frontend/render/ViewTransform.h"
#include "sdk/spline/RoadRibbon.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>

namespace {

// Points across one section, left to right: fringe, edge, edge | road, road | edge, edge, fringe.
constexpr int kAcross = 8;
using Across = std::array<glm::vec2, kAcross>;

// Pixels each piece reaches past its sections, so neighbouring pieces overlap and no seam of sand
// shows between them where the rasteriser leaves a shared edge uncovered.
constexpr float kOverlap = 0.5f;

Across Cut(const ViewTransform& view, const RoadRibbon& ribbon, const RoadRibbon::Section& s) {
    const glm::vec2 centre = view.ToScreen(s.centre);
    const glm::vec2 across = view.DirectionToScreen(s.normal);
    const float pixels = glm::length(across);
    const glm::vec2 unit = pixels > 1e-6f ? across / pixels : glm::vec2(0.0f);
    const float leftEdge = std::clamp(s.left - ribbon.edgeWidth, 0.0f, s.left);
    const float rightEdge = std::clamp(s.right - ribbon.edgeWidth, 0.0f, s.right);
    return {centre + across * s.left + unit, centre + across * s.left,        centre + across * leftEdge,
            centre + across * leftEdge,      centre - across * rightEdge,     centre - across * rightEdge,
            centre - across * s.right,       centre - across * s.right - unit};
}

bool OffPicture(const Across& a, const Across& b, glm::vec2 screen) {
    glm::vec2 low = glm::min(a[0], a[kAcross - 1]);
    glm::vec2 high = glm::max(a[0], a[kAcross - 1]);
    low = glm::min(low, glm::min(b[0], b[kAcross - 1]));
    high = glm::max(high, glm::max(b[0], b[kAcross - 1]));
    return high.x < -2.0f || high.y < -2.0f || low.x > screen.x + 2.0f || low.y > screen.y + 2.0f;
}

// SDL's software renderer pays for a triangle by the rows of its bounding box as much as by its
// pixels, so where the ribbon runs straight its pieces are joined into one: a straight road along
// the picture becomes a few long quads instead of a quad per section. A joined piece stays near the
// picture and never grows a bounding box much larger than itself (a long diagonal would).
constexpr int kLongestRun = 24;

bool Mergeable(const Across& a, const Across& c, const std::array<Across, kLongestRun>& between, int count,
               glm::vec2 screen) {
    constexpr float kMargin = 64.0f;
    for (const glm::vec2 p : {c[0], c[kAcross - 1]}) {
        if (p.x < -kMargin || p.y < -kMargin || p.x > screen.x + kMargin || p.y > screen.y + kMargin) {
            return false;
        }
    }
    const glm::vec2 quad[4] = {a[0], c[0], c[kAcross - 1], a[kAcross - 1]};
    float area = 0.0f;
    glm::vec2 low = quad[0], high = quad[0];
    for (int i = 0, j = 3; i < 4; j = i++) {
        area += quad[j].x * quad[i].y - quad[j].y * quad[i].x;
        low = glm::min(low, quad[i]);
        high = glm::max(high, quad[i]);
    }
    const float box = (high.x - low.x) * (high.y - low.y);
    if (box > 8192.0f && box > 3.0f * std::abs(area) * 0.5f) {
        return false;
    }
    // Every point of every section passed over lies on the straight line between the ends.
    for (int m = 0; m < count; ++m) {
        const Across& s = between[static_cast<std::size_t>(m)];
        for (int k = 0; k < kAcross; ++k) {
            const glm::vec2 d = c[static_cast<std::size_t>(k)] - a[static_cast<std::size_t>(k)];
            const float length = glm::length(d);
            const glm::vec2 off = s[static_cast<std::size_t>(k)] - a[static_cast<std::size_t>(k)];
            if (length < 1e-3f || std::abs(off.x * d.y - off.y * d.x) / length > 0.2f) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Two passes over the visible pieces: the opaque body (edge bands, road, dashes) written without
// blending, which SDL's software renderer does several times faster, then the soft fringes over it.
void RibbonPainter::Paint(GeometryBatch& batch, const ViewTransform& view, glm::vec2 screen,
                          RoadRibbon& ribbon) {
    if (!ribbon.visible || ribbon.sections().size() < 2) {
        return;
    }
    const bool opaque = ribbon.color.w >= 1.0f && ribbon.edgeColor.w >= 1.0f &&
                        (ribbon.markingWidth <= 0.0f || ribbon.markingColor.w >= 1.0f);
    batch.SetOpaque(opaque);
    PaintPieces(batch, view, screen, ribbon, false);
    PaintDashes(batch, view, screen, ribbon);
    batch.SetOpaque(false);
    PaintPieces(batch, view, screen, ribbon, true);
}

void RibbonPainter::PaintPieces(GeometryBatch& batch, const ViewTransform& view, glm::vec2 screen,
                                RoadRibbon& ribbon, bool fringes) {
    const std::vector<RoadRibbon::Section>& sections = ribbon.sections();
    glm::vec4 clear = ribbon.edgeColor;
    clear.w = 0.0f;
    const std::array<glm::vec4, kAcross> colors = {
        clear,        ribbon.edgeColor, ribbon.edgeColor, ribbon.color,
        ribbon.color, ribbon.edgeColor, ribbon.edgeColor, clear};
    const int count = static_cast<int>(sections.size());
    const int joins = ribbon.closed() ? count : count - 1;
    auto cut = [&](int i) { return Cut(view, ribbon, sections[static_cast<std::size_t>(i % count)]); };
    std::array<Across, kLongestRun> between{}; // the sections a merged piece passes over
    Across a = cut(0);
    for (int i = 0; i < joins;) {
        int j = i + 1;
        Across b = cut(j);
        while (j < joins && j - i < kLongestRun) {
            const Across c = cut(j + 1);
            between[static_cast<std::size_t>(j - i - 1)] = b;
            if (!Mergeable(a, c, between, j - i, screen)) {
                break;
            }
            b = c;
            ++j;
        }
        if (!OffPicture(a, b, screen)) {
            glm::vec2 along = (b[3] + b[4]) * 0.5f - (a[3] + a[4]) * 0.5f;
            const float pixels = glm::length(along);
            along = pixels > 1e-6f ? along * (kOverlap / pixels) : glm::vec2(0.0f);
            const int first = static_cast<int>(batch.vertexCount());
            for (int k = 0; k < kAcross; ++k) {
                batch.AddVertex(a[static_cast<std::size_t>(k)] - along, colors[static_cast<std::size_t>(k)]);
                batch.AddVertex(b[static_cast<std::size_t>(k)] + along, colors[static_cast<std::size_t>(k)]);
            }
            for (int k = 0; k < kAcross - 1; ++k) {
                // The fringes are the outermost bands; between the twin points where the colour
                // changes (2 and 4) there is no area.
                const bool fringe = k == 0 || k == kAcross - 2;
                if (k == 2 || k == 4 || fringe != fringes) {
                    continue;
                }
                const int p = first + 2 * k;
                batch.AddTriangle(p, p + 2, p + 3);
                batch.AddTriangle(p, p + 3, p + 1);
            }
        }
        a = b;
        i = j;
    }
}

void RibbonPainter::PaintDashes(GeometryBatch& batch, const ViewTransform& view, glm::vec2 screen,
                                RoadRibbon& ribbon) {
    const std::vector<RoadRibbon::Section>& sections = ribbon.sections();
    const float half = ribbon.markingWidth * 0.5f;
    if (half <= 0.0f) {
        return;
    }
    const int count = static_cast<int>(sections.size());
    const int joins = ribbon.closed() ? count : count - 1;
    for (int i = 0; i < joins; ++i) {
        const RoadRibbon::Section& from = sections[static_cast<std::size_t>(i)];
        const RoadRibbon::Section& to = sections[static_cast<std::size_t>((i + 1) % count)];
        if (!ribbon.DashAt(from.distance)) {
            continue;
        }
        const glm::vec2 p = view.ToScreen(from.centre), q = view.ToScreen(to.centre);
        const float reach = glm::length(view.DirectionToScreen(from.normal)) * half + 2.0f;
        if (std::max(p.x, q.x) < -reach || std::max(p.y, q.y) < -reach ||
            std::min(p.x, q.x) > screen.x + reach || std::min(p.y, q.y) > screen.y + reach) {
            continue;
        }
        glm::vec2 along = q - p;
        const float pixels = glm::length(along);
        along = pixels > 1e-6f ? along * (kOverlap / pixels) : glm::vec2(0.0f);
        const glm::vec2 corners[4] = {view.ToScreen(from.centre + from.normal * half) - along,
                                      view.ToScreen(to.centre + to.normal * half) + along,
                                      view.ToScreen(to.centre - to.normal * half) + along,
                                      view.ToScreen(from.centre - from.normal * half) - along};
        const glm::vec2 uvs[4] = {};
        batch.AddQuad(corners, uvs, ribbon.markingColor);
    }
}
