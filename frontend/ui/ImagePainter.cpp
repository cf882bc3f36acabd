#include "frontend/ui/ImagePainter.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

enum class Look { Plain, Rounded, Panel, Circle, Dunes };

Look LookOf(const std::string& sprite) {
    if (sprite.find("dune") != std::string::npos) {
        return Look::Dunes;
    }
    if (sprite.find("rounded") != std::string::npos) {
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

float RoundedBoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Distance to an ellipse, good enough for edges a pixel or two wide.
float EllipseDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
    const glm::vec2 q = (p - centre) / glm::max(half, glm::vec2(1e-3f));
    const float k = glm::length(q);
    return (k - 1.0f) * std::min(half.x, half.y);
}

// Clockwise angle on screen (y down) from direction `from` to `to`, 0..2π.
float ClockwiseAngle(glm::vec2 from, glm::vec2 to) {
    float a = std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to));
    if (a < 0) {
        a += 2.0f * kPi;
    }
    return a;
}

glm::vec2 RotateClockwise(glm::vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Rolling dune crests, 0..1 of the rectangle's height from its bottom edge, for ridge `k` (0 is the
// farthest); `u` runs 0..1 across the rectangle. A second harmonic leans each crest like a dune's
// slip face.
float DuneCrest(float u, int k) {
    const float kf = static_cast<float>(k);
    const float t = u * kTwoPi * (1.1f + 0.45f * kf) + kf * 2.1f;
    const float base = 0.72f - 0.24f * kf;
    return base + (0.075f - 0.01f * kf) * (std::sin(t) + 0.38f * std::sin(2.0f * t + 0.9f)) +
           0.02f * std::sin(u * kTwoPi * 3.3f + kf);
}

} // namespace

float ImagePainter::FillCoverage(const Image& image, const UiRect& rect, glm::vec2 p) {
    if (image.type != Image::Type::Filled) {
        return 1.0f;
    }
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (amount >= 1.0f) {
        return 1.0f;
    }
    if (amount <= 0.0f) {
        return 0.0f;
    }
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: {
        const float kept = amount * rect.width;
        const float along = image.fillOrigin == 1 ? rect.xMax() - p.x : p.x - rect.x;
        return std::clamp(kept - along + 0.5f, 0.0f, 1.0f);
    }
    case Image::FillMethod::Vertical: {
        const float kept = amount * rect.height;
        const float along = image.fillOrigin == 1 ? p.y - rect.y : rect.yMax() - p.y; // 0: from the bottom
        return std::clamp(kept - along + 0.5f, 0.0f, 1.0f);
    }
    case Image::FillMethod::Radial90:
    case Image::FillMethod::Radial180:
    case Image::FillMethod::Radial360:
        break;
    }
    // Radial fills sweep about a pivot from a start direction; origins go round the rectangle
    // (bottom, left, top, right for 180 and 360; corners from the bottom-left for 90).
    glm::vec2 pivot = rect.center();
    glm::vec2 start{0.0f, 1.0f};
    float sweep = 2.0f * kPi;
    const int origin = ((image.fillOrigin % 4) + 4) % 4;
    if (image.fillMethod == Image::FillMethod::Radial90) {
        sweep = 0.5f * kPi;
        const glm::vec2 corners[4] = {
            {rect.x, rect.yMax()}, {rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}};
        const glm::vec2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        pivot = corners[origin];
        start = starts[origin];
    } else if (image.fillMethod == Image::FillMethod::Radial180) {
        sweep = kPi;
        const glm::vec2 edges[4] = {{rect.center().x, rect.yMax()},
                                    {rect.x, rect.center().y},
                                    {rect.center().x, rect.y},
                                    {rect.xMax(), rect.center().y}};
        const glm::vec2 starts[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        pivot = edges[origin];
        start = starts[origin];
    } else {
        const glm::vec2 starts[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
        start = starts[origin];
    }
    const glm::vec2 d = p - pivot;
    const float radius = glm::length(d);
    if (radius < 1e-4f) {
        return 1.0f;
    }
    float angle = ClockwiseAngle(start, d);
    if (!image.fillClockwise) {
        angle = 2.0f * kPi - ClockwiseAngle(RotateClockwise(start, sweep), d);
        if (angle >= 2.0f * kPi) {
            angle -= 2.0f * kPi;
        }
    }
    if (angle > sweep) {
        return 0.0f;
    }
    return std::clamp((amount * sweep - angle) * radius + 0.5f, 0.0f, 1.0f);
}

void ImagePainter::Paint(PixelCanvas& canvas, const Image& image, glm::vec4 color, float uiScale) {
    const RectTransform* transform = image.rectTransform();
    if (transform == nullptr || color.w <= 0.0f) {
        return;
    }
    const UiRect r = transform->GetScreenRect();
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    const Look look = LookOf(image.sprite);
    const glm::vec2 centre = r.center();
    const glm::vec2 half = r.size() * 0.5f;
    const auto x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const auto x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));

    if (look == Look::Plain && image.type != Image::Type::Filled) {
        canvas.FillRect(r.x, r.y, r.xMax(), r.yMax(), color);
        return;
    }
    if (look == Look::Dunes) {
        canvas.ShadeBox(x0, y0, x1, y1, [&](glm::vec2 p) {
            const float u = (p.x - r.x) / r.width;
            const float fromBottom = (r.yMax() - p.y) / r.height;
            // Ridges composited far to near, premultiplied so shared edges stay clean.
            glm::vec3 premultiplied(0.0f);
            float alpha = 0.0f;
            for (int k = 0; k < 3; ++k) {
                const float coverage =
                    std::clamp((DuneCrest(u, k) - fromBottom) * r.height + 0.5f, 0.0f, 1.0f);
                if (coverage <= 0.0f) {
                    continue;
                }
                // Far ridges are paler and cooler, near ones deeper and warmer; each is lit at its crest.
                const float depth = static_cast<float>(k) / 2.0f;
                const float crestLight =
                    1.0f + 0.06f * std::clamp(1.0f - (DuneCrest(u, k) - fromBottom) * 6.0f, 0.0f, 1.0f);
                const glm::vec3 shade = glm::min(
                    glm::vec3(color) *
                        glm::vec3(1.08f - 0.14f * depth, 1.02f - 0.18f * depth, 0.98f - 0.24f * depth) *
                        crestLight,
                    glm::vec3(1.0f));
                premultiplied = shade * coverage + premultiplied * (1.0f - coverage);
                alpha = coverage + alpha * (1.0f - coverage);
            }
            if (alpha <= 0.0f) {
                return glm::vec4(0.0f);
            }
            return glm::vec4(premultiplied / alpha, alpha * color.w * FillCoverage(image, r, p));
        });
        return;
    }

    float radius = 0.0f;
    if (look == Look::Rounded) {
        radius = std::min(std::min(half.x, half.y), std::max(6.0f, 0.28f * std::min(r.width, r.height)));
    } else if (look == Look::Panel) {
        radius = std::min(std::min(half.x, half.y), 22.0f * uiScale);
    }
    auto distance = [&](glm::vec2 p) {
        return look == Look::Circle ? EllipseDistance(p, centre, half)
                                    : RoundedBoxDistance(p, centre, half, radius);
    };
    // A card that covers the whole picture is a backdrop: square, without a shadow.
    const bool backdrop = r.x <= 0.5f && r.y <= 0.5f &&
                          r.xMax() >= static_cast<float>(canvas.width()) - 0.5f &&
                          r.yMax() >= static_cast<float>(canvas.height()) - 0.5f;
    if (backdrop) {
        radius = 0.0f;
    }
    const bool card = (look == Look::Rounded || look == Look::Panel) && !backdrop;
    if (card && image.type != Image::Type::Filled) {
        // A soft shadow a little below the card.
        const float blur = std::max(2.0f, 10.0f * uiScale);
        const glm::vec2 drop{0.0f, 5.0f * uiScale};
        const float alpha = 0.22f * color.w * color.w;
        canvas.ShadeBox(x0 - static_cast<int>(blur), y0, x1 + static_cast<int>(blur),
                        y1 + static_cast<int>(blur + drop.y) + 1, [&](glm::vec2 p) {
                            const float d = distance(p - drop);
                            const float coverage = std::clamp(0.5f - d / blur, 0.0f, 1.0f);
                            return glm::vec4(0.16f, 0.09f, 0.04f, alpha * coverage * coverage);
                        });
    }
    canvas.ShadeBox(x0, y0, x1, y1, [&](glm::vec2 p) {
        const float coverage = PixelCanvas::EdgeCoverage(distance(p)) * FillCoverage(image, r, p);
        if (coverage <= 0.0f) {
            return glm::vec4(0.0f);
        }
        glm::vec4 out = color;
        if (card) {
            // Lit from above: a touch lighter at the top edge, darker at the bottom.
            const float t = (p.y - r.y) / r.height;
            const float light = 1.07f - 0.14f * t;
            out = glm::vec4(glm::min(glm::vec3(color) * light, glm::vec3(1.0f)), color.w);
        }
        out.w *= coverage;
        return out;
    });
}
