/*
 * Draws one UI image as a textured quad, a shaded card, a plain shape or a partly filled version
 * of these. Paint picks the route from the sprite's name, whether a picture was found for it, and
 * the fill settings; cards go through cards_ first and fall back to triangles. The shape routes
 * pass their outline along in the batch's contour(), which MakeOutline writes, Clip cuts and the
 * fill calls use up, so it has to be rebuilt before each new shape. Clip and FillCut keep clipped_
 * and outline_ as scratch buffers between calls.
 */
#include "frontend/ui/ImagePainter.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"
#include "frontend/render/ArcSegments.h"
#include "frontend/render/GeometryBatch.h"
#include "frontend/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The shape drawn when no picture stands in for the whole image; icons use Rounded as the card
// beneath their symbol.
enum class Look { Plain, Rounded, Panel, Circle };

// The order of the tests decides names that match twice: one containing both "rounded" and "panel"
// becomes Rounded.
Look LookOf(const std::string& sprite) {
    if (sprite.find("rounded") != std::string::npos || SpriteLibrary::IsIcon(sprite)) {
        return Look::Rounded;
    }
    if (sprite.find("panel") != std::string::npos) {
        return Look::Panel;
    }
    if (sprite.find("circle") != std::string::npos) {
        return Look::Circle;
    }
    return Look::Plain;
}

int QuarterSegments(float pixels) {
    return ArcSegments::QuarterTurn(pixels, 1.3f, 1);
}

// The outline of a rounded rectangle (radius 0: a rectangle) or of an ellipse, in screen pixels.
// A `soft` outline (under a blur as wide as a shadow's) takes half the arc segments.
void MakeOutline(std::vector<glm::vec2>& out, const UiRect& r, float radius, bool ellipse, glm::vec2 shift,
                 bool soft = false) {
    out.clear();
    const glm::vec2 centre = r.center() + shift;
    const glm::vec2 half = r.size() * 0.5f;
    if (ellipse) {
        const int quarter = QuarterSegments(std::max(half.x, half.y)) + 2;
        // A multiple of four puts points exactly on the left, right, top and bottom extremes, so
        // the ellipse reaches the full width and height of its rectangle.
        const int n = 4 * quarter;
        for (int i = 0; i < n; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
            out.push_back(centre + half * glm::vec2(std::cos(a), std::sin(a)));
        }
        return;
    }
    // Corners this small would not show, so four points do, in the same clockwise order on screen
    // as the ellipse's.
    if (radius <= 0.5f) {
        out.push_back(centre - half);
        out.push_back(centre + glm::vec2(half.x, -half.y));
        out.push_back(centre + half);
        out.push_back(centre + glm::vec2(-half.x, half.y));
        return;
    }
    const int segments = soft ? ArcSegments::Soft(QuarterSegments(radius)) : QuarterSegments(radius);
    ArcSegments::RoundedCorners(half, radius, segments, [&](glm::vec2 p) { out.push_back(centre + p); });
}

// Clockwise as seen on screen, where y runs down: (1, 0) turned by a quarter becomes (0, 1), from
// right to down.
glm::vec2 RotateClockwise(glm::vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

void ImagePainter::Paint(GeometryBatch& batch, const Image& image, glm::vec4 color, float uiScale,
                         glm::vec2 screen) {
    const RectTransform* transform = image.rectTransform();
    if (transform == nullptr || color.w <= 0.0f) {
        return;
    }
    const UiRect r = transform->GetScreenRect();
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    if (image.type == Image::Type::Filled && image.fillAmount <= 0.0f) {
        return;
    }
    SDL_Texture* picture = image.sprite.empty() ? nullptr : sprites_.Find(image.sprite);
    const bool icon = SpriteLibrary::IsIcon(image.sprite);
    if (picture != nullptr && !icon) {
        PaintTexture(batch, image, r, color);
        return;
    }
    const Look look = LookOf(image.sprite);
    // Rounded, panel and circle sprites have a drawn shape to stand for them, so a picture not
    // found is reported just for plain names and icons. An empty name asks for no picture.
    if ((look == Look::Plain || icon) && picture == nullptr && !image.sprite.empty()) {
        sprites_.ReportMissing(image.sprite);
    }
    batch.UseTexture(nullptr);
    const glm::vec2 half = r.size() * 0.5f;
    float radius = 0.0f;
    if (look == Look::Rounded) {
        // A 200 x 60 image gets 0.28 * 60 = 16.8 pixels. A 10 x 10 one is raised to 6 and then
        // held to 5, half its side, because larger corner arcs would overlap.
        radius = std::min(std::min(half.x, half.y), std::max(6.0f, 0.28f * std::min(r.width, r.height)));
    } else if (look == Look::Panel) {
        radius = std::min(std::min(half.x, half.y), 22.0f * uiScale);
    }
    // A card that covers the whole picture is a backdrop: square, without a shadow.
    const bool backdrop =
        r.x <= 0.5f && r.y <= 0.5f && r.xMax() >= screen.x - 0.5f && r.yMax() >= screen.y - 0.5f;
    if (backdrop) {
        radius = 0.0f;
    }
    const bool card = (look == Look::Rounded || look == Look::Panel) && !backdrop;
    if (card && image.type != Image::Type::Filled) {
        // A card's shadow reaches 5 units down and half a blur wide past its rectangle.
        const float margin = 5.0f * uiScale + 0.5f * std::max(2.0f, 10.0f * uiScale) + 1.0f;
        const glm::vec2 corner = r.min();
        // Only the part of the corner below a whole pixel enters the key, so a card moved from x =
        // 30.25 to 31.25 still finds its texture.
        const CardCache::Key key{r.size(), corner - glm::floor(corner), radius, uiScale, color};
        // Only a card of at most the picture's size near it is kept (a broken layout's huge or NaN
        // rectangle goes the triangle way, which the batch clamps).
        const bool keepable = r.width <= screen.x && r.height <= screen.y && r.x > -screen.x &&
                              r.y > -screen.y && r.x < 2.0f * screen.x && r.y < 2.0f * screen.y;
        // The cheap tests come first, so an icon or an unkeepable card takes no cache entry.
        // PaintCard serves both the texture and the direct way, which keeps the two looks alike.
        const bool copied =
            !icon && keepable &&
            cards_.Paint(batch, key, corner, margin, [&](GeometryBatch& target, glm::vec2 at) {
                PaintCard(target, UiRect{at.x, at.y, r.width, r.height}, radius, color, uiScale);
            });
        if (!copied) {
            PaintCard(batch, r, radius, color, uiScale);
        }
    } else {
        MakeOutline(batch.contour(), r, radius, look == Look::Circle, glm::vec2(0.0f));
        // A partial fill ends here, before the shading of a card and before an icon's symbol.
        if (image.type == Image::Type::Filled && image.fillAmount < 1.0f) {
            FillCut(batch, image, r, color);
            return;
        }
        if (look == Look::Plain || (backdrop && look != Look::Circle)) {
            // Upright rectangles (and backdrops, drawn square) are plain fills.
            batch.FillRect(r.min(), {r.xMax(), r.yMax()}, color);
            return;
        }
        if (!card) {
            batch.FillContour(color, true);
            return;
        }
        // Reached by a filled card at its full amount: it gets the shaded body but no shadow.
        PaintCardBody(batch, r, color);
    }
    if (icon && picture != nullptr) {
        // The symbol at the card's left end, clear of a centred label, in white.
        const float side = std::min(r.height, r.width) * 0.5f;
        const glm::vec2 at{r.x + side * 0.25f, r.center().y - side * 0.5f};
        batch.UseTexture(picture);
        const glm::vec2 corners[4] = {at, at + glm::vec2(side, 0), at + glm::vec2(side),
                                      at + glm::vec2(0, side)};
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        batch.AddQuad(corners, uvs, glm::vec4(1.0f, 1.0f, 1.0f, color.w));
        batch.UseTexture(nullptr);
    }
}

void ImagePainter::PaintCard(GeometryBatch& batch, const UiRect& r, float radius, glm::vec4 color,
                             float uiScale) {
    // A soft shadow a little below the card.
    const glm::vec2 half = r.size() * 0.5f;
    const float blur = std::max(2.0f, 10.0f * uiScale);
    // The outline is shifted down with the shadow. A blur of 4 pixels or more (uiScale from 0.4
    // up) hides the coarser arcs.
    MakeOutline(batch.contour(), r, radius, false, {0.0f, 5.0f * uiScale}, blur >= 4.0f);
    if (batch.CloseContour()) {
        // Alpha enters squared, so a fading card loses its shadow faster than its body: at 0.5 the
        // shadow has 0.22 * 0.25 = 0.055.
        const float alpha = 0.22f * color.w * color.w;
        // Three rings carry the fall-off: full strength inside, a quarter of it at the outline,
        // nothing half a blur outside. The limit of 0.9 of the half size keeps the inner ring of a
        // small card from passing its centre and turning inside out.
        const int inner = batch.Ring(-std::min(blur * 0.5f, std::min(half.x, half.y) * 0.9f),
                                     glm::vec4(0.16f, 0.09f, 0.04f, alpha));
        const int middle = batch.Ring(0.0f, glm::vec4(0.16f, 0.09f, 0.04f, alpha * 0.25f));
        const int outer = batch.Ring(blur * 0.5f, glm::vec4(0.16f, 0.09f, 0.04f, 0.0f));
        batch.Strip(inner, middle);
        batch.Strip(middle, outer);
        batch.Fill(inner, true);
    }
    // The contour still holds the shifted shadow, so the outline is made again in its true place
    // for the body.
    MakeOutline(batch.contour(), r, radius, false, glm::vec2(0.0f));
    PaintCardBody(batch, r, color);
}

// Expects the card's outline in the batch's contour and a positive height, which Paint has checked
// before dividing by it here. The body is drawn up to half a pixel inside the outline, and a strip
// one pixel wide fades it out across the edge.
void ImagePainter::PaintCardBody(GeometryBatch& batch, const UiRect& r, glm::vec4 color) {
    if (!batch.CloseContour()) {
        return;
    }
    // Lit from above: a touch lighter at the top edge, darker at the bottom.
    auto lit = [&](glm::vec2 p) {
        // t runs from 0 at the top to 1 at the bottom, so the factor goes from 1.07 through 1.0 to
        // 0.93: a channel of 0.5 shades from 0.535 to 0.465. Bright channels stop at 1.
        const float t = std::clamp((p.y - r.y) / r.height, 0.0f, 1.0f);
        return glm::vec4(glm::min(glm::vec3(color) * (1.07f - 0.14f * t), glm::vec3(1.0f)), color.w);
    };
    // Keeps the colour and drops just the alpha; fading towards black instead would leave a dark
    // rim around the card.
    auto clear = [&](glm::vec2 p) { return glm::vec4(glm::vec3(lit(p)), 0.0f); };
    const int inner = batch.Ring(-0.5f, lit);
    const int outer = batch.Ring(0.5f, clear);
    batch.Strip(inner, outer);
    batch.FillOpaqueWhere(inner, true, color);
}

void ImagePainter::PaintTexture(GeometryBatch& batch, const Image& image, const UiRect& r, glm::vec4 color) {
    batch.UseTexture(sprites_.Find(image.sprite));
    glm::vec2 low{0.0f}, high{1.0f}; // the kept part, 0..1 of the rectangle from its top-left
    if (image.type == Image::Type::Filled) {
        const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            (image.fillOrigin == 1 ? low.x : high.x) = image.fillOrigin == 1 ? 1.0f - amount : amount;
        } else if (image.fillMethod == Image::FillMethod::Vertical) {
            (image.fillOrigin == 1 ? high.y : low.y) = image.fillOrigin == 1 ? amount : 1.0f - amount;
        }
    }
    // The same fractions place the corners and the texture coordinates, so a partial fill crops
    // the picture instead of squeezing it. At 0.3, a horizontal fill of origin 0 keeps x from 0 to
    // 0.3 and origin 1 from 0.7 to 1.
    const glm::vec2 a = r.min() + low * r.size();
    const glm::vec2 b = r.min() + high * r.size();
    glm::vec2 corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
    // A turned picture (the HUD's arrow) turns about its rectangle's centre; the UI's angles run
    // counterclockwise, the screen's y runs down.
    const float turn = glm::radians(image.transform().eulerAngles().z);
    if (std::abs(turn) > 1e-4f) {
        // The centre is that of the whole rectangle, not of the kept part, so a cropped picture
        // turns about the same point as a full one.
        const glm::vec2 centre = r.center();
        for (glm::vec2& corner : corners) {
            corner = centre + RotateClockwise(corner - centre, -turn);
        }
    }
    const glm::vec2 uvs[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    const glm::vec4 tint{glm::min(glm::vec3(color) * SpriteLibrary::Gain(image.sprite), glm::vec3(1.0f)),
                         color.w};
    batch.AddQuad(corners, uvs, tint);
}

// Cuts the contour along the line through `point` and keeps the side that `normal` points away
// from. It walks the edges in order, keeping inside points and adding one where an edge crosses
// the line, so a convex outline stays convex. If nothing lies inside, the contour ends up empty.
void ImagePainter::Clip(GeometryBatch& batch, glm::vec2 point, glm::vec2 normal) {
    std::vector<glm::vec2>& contour = batch.contour();
    clipped_.clear();
    const std::size_t n = contour.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = contour[i];
        const glm::vec2 b = contour[(i + 1) % n];
        const float da = glm::dot(a - point, normal), db = glm::dot(b - point, normal);
        if (da <= 0.0f) {
            clipped_.push_back(a);
        }
        if ((da < 0.0f) != (db < 0.0f) && da != db) {
            // The signed distances give the crossing: with da = -2 and db = 6 it lies -2 / -8 =
            // 0.25 of the way from a to b.
            clipped_.push_back(a + (b - a) * (da / (da - db)));
        }
    }
    contour.swap(clipped_);
}

// Needs the full outline in the batch's contour. Straight fills take one cut; radial ones are put
// together from wedges.
void ImagePainter::FillCut(GeometryBatch& batch, const Image& image, const UiRect& r, glm::vec4 color) {
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
        // For a rectangle from x = 100 to 300 and an amount of 0.25, origin 1 cuts at 250 and
        // keeps the right part, while other origins cut at 150 and keep the left.
        if (image.fillOrigin == 1) {
            Clip(batch, {r.xMax() - amount * r.width, 0.0f}, {-1.0f, 0.0f});
        } else {
            Clip(batch, {r.x + amount * r.width, 0.0f}, {1.0f, 0.0f});
        }
        batch.FillContour(color, true);
        return;
    case Image::FillMethod::Vertical: // origin 0 fills from the bottom
        if (image.fillOrigin == 1) {
            Clip(batch, {0.0f, r.y + amount * r.height}, {0.0f, 1.0f});
        } else {
            Clip(batch, {0.0f, r.yMax() - amount * r.height}, {0.0f, -1.0f});
        }
        batch.FillContour(color, true);
        return;
    case Image::FillMethod::Radial90:
    case Image::FillMethod::Radial180:
    case Image::FillMethod::Radial360:
        break;
    }
    // Radial fills sweep about a pivot from a start direction; origins go round the rectangle
    // (bottom, left, top, right for 180 and 360; corners from the bottom-left for 90).
    glm::vec2 pivot = r.center();
    glm::vec2 start{0.0f, 1.0f};
    float sweep = 2.0f * kPi;
    // Adding 4 before the second remainder brings negative origins into the tables' range: -1
    // becomes 3.
    const int origin = ((image.fillOrigin % 4) + 4) % 4;
    if (image.fillMethod == Image::FillMethod::Radial90) {
        sweep = 0.5f * kPi;
        const glm::vec2 corners[4] = {{r.x, r.yMax()}, {r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}};
        // Directions are in screen terms, so (0, -1) is up: a clockwise fill from the bottom-left
        // corner sweeps from the left edge round to the bottom one.
        const glm::vec2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        pivot = corners[origin];
        start = starts[origin];
    } else if (image.fillMethod == Image::FillMethod::Radial180) {
        sweep = kPi;
        const glm::vec2 edges[4] = {
            {r.center().x, r.yMax()}, {r.x, r.center().y}, {r.center().x, r.y}, {r.xMax(), r.center().y}};
        const glm::vec2 starts[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        pivot = edges[origin];
        start = starts[origin];
    } else {
        const glm::vec2 starts[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
        start = starts[origin];
    }
    // Wedges of at most a quarter turn are convex: clip the outline by each wedge's two sides.
    const float side = image.fillClockwise ? 1.0f : -1.0f;
    const float total = amount * sweep;
    // Clipping destroys the contour, so the whole outline is kept aside and put back for each
    // wedge.
    outline_ = batch.contour();
    // A full-circle fill at 0.6 sweeps 216 degrees and gives wedges of 90, 90 and 36. The small
    // tolerance avoids a last sliver from rounding, and an amount of 0 gives no wedge.
    for (float from = 0.0f; from < total - 1e-4f; from += 0.5f * kPi) {
        const float to = std::min(total, from + 0.5f * kPi);
        const glm::vec2 d0 = RotateClockwise(start, side * from);
        const glm::vec2 d1 = RotateClockwise(start, side * to);
        batch.contour() = outline_;
        // The two normals point out of the wedge. Going clockwise from down (0, 1), the first is
        // (1, 0) and removes what lies right of the pivot; a quarter turn later the second is (0,
        // -1) and removes what lies above, leaving the lower left. `side` mirrors both for the
        // other direction.
        Clip(batch, pivot, side * glm::vec2(d0.y, -d0.x));
        Clip(batch, pivot, side * glm::vec2(-d1.y, d1.x));
        batch.FillContour(color, true);
    }
}
