#include "frontend/render/GeometryBatch.h"

#include "engine/core/SaturatingCast.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// SDL's software renderer turns vertex positions into fixed-point integers; far beyond the
// picture they overflow. Nothing drawn that far off matters, so positions are held within this.
constexpr float kFarPixels = 1 << 20;

float Held(float coordinate) {
    return std::isnan(coordinate) ? 0.0f : std::clamp(coordinate, -kFarPixels, kFarPixels);
}

} // namespace

GeometryBatch::GeometryBatch() {
    vertices_.reserve(16384);
    indices_.reserve(49152);
    contour_.reserve(1024);
    split_.reserve(1024);
    normals_.reserve(256);
    ears_.reserve(256);
}

void GeometryBatch::Begin(SDL_Renderer* renderer, glm::vec2 screen) {
    renderer_ = renderer;
    screen_ = screen;
    texture_ = nullptr;
    vertices_.clear();
    indices_.clear();
}

// SDL's software renderer pays for every triangle by its bounding box, so triangles that cannot
// change a pixel (wholly off the picture, or clear and blended) never reach it.
void GeometryBatch::DropInvisible() {
    const bool blended = !opaque_ || texture_ != nullptr;
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const SDL_Vertex& a = vertices_[static_cast<std::size_t>(indices_[i])];
        const SDL_Vertex& b = vertices_[static_cast<std::size_t>(indices_[i + 1])];
        const SDL_Vertex& c = vertices_[static_cast<std::size_t>(indices_[i + 2])];
        if (blended && a.color.a == 0 && b.color.a == 0 && c.color.a == 0) {
            continue;
        }
        if (std::max({a.position.x, b.position.x, c.position.x}) < 0.0f ||
            std::max({a.position.y, b.position.y, c.position.y}) < 0.0f ||
            std::min({a.position.x, b.position.x, c.position.x}) > screen_.x ||
            std::min({a.position.y, b.position.y, c.position.y}) > screen_.y) {
            continue;
        }
        indices_[kept] = indices_[i];
        indices_[kept + 1] = indices_[i + 1];
        indices_[kept + 2] = indices_[i + 2];
        kept += 3;
    }
    indices_.resize(kept);
}

void GeometryBatch::DrawQueued() {
    DropInvisible();
    if (renderer_ != nullptr && !indices_.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   opaque_ && texture_ == nullptr ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    indices_.clear();
}

void GeometryBatch::Flush() {
    DrawQueued();
    vertices_.clear();
}

void GeometryBatch::SetOpaque(bool opaque) {
    if (opaque != opaque_) {
        DrawQueued();
        opaque_ = opaque;
    }
}

void GeometryBatch::FillOpaqueWhere(int ring, bool convex, glm::vec4 color) {
    if (color.w < 1.0f || texture_ != nullptr) {
        Fill(ring, convex);
        return;
    }
    SetOpaque(true);
    Fill(ring, convex);
    SetOpaque(false);
}

void GeometryBatch::UseTexture(SDL_Texture* texture) {
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
}

SDL_Color GeometryBatch::ToColor(glm::vec4 color) {
    auto channel = [](float v) {
        return static_cast<Uint8>(SaturatingCast::Round(std::clamp(v, 0.0f, 1.0f) * 255.0f)); // NaN: 0
    };
    return SDL_Color{channel(color.x), channel(color.y), channel(color.z), channel(color.w)};
}

int GeometryBatch::AddVertex(glm::vec2 position, glm::vec4 color, glm::vec2 uv) {
    vertices_.push_back(SDL_Vertex{{Held(position.x), Held(position.y)}, ToColor(color), {uv.x, uv.y}});
    return static_cast<int>(vertices_.size()) - 1;
}

void GeometryBatch::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void GeometryBatch::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 color) {
    const int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        AddVertex(corners[i], color, uvs[i]);
    }
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void GeometryBatch::FillRect(glm::vec2 from, glm::vec2 to, glm::vec4 color) {
    // Cut to the picture first: what lies outside is not drawn, and the sizes cannot overflow.
    const auto pixel = [](float v, float size) {
        return SaturatingCast::Round(std::clamp(v, -1.0f, size + 1.0f));
    };
    const int x0 = pixel(from.x, screen_.x), y0 = pixel(from.y, screen_.y);
    const int x1 = pixel(to.x, screen_.x), y1 = pixel(to.y, screen_.y);
    if (renderer_ == nullptr || x1 <= x0 || y1 <= y0 || color.w <= 0.0f) {
        return;
    }
    Flush();
    const SDL_Color c = ToColor(color);
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRect(renderer_, &rect);
}

// SDL's software renderer blends each triangle through a scratch surface the size of its bounding
// box, off-picture parts included. A convex outline is cut to the picture (with room for soft
// edges and shadows), so a road running far off the picture costs only what shows.
void GeometryBatch::ClipToPicture() {
    constexpr float kMargin = 16.0f;
    const glm::vec2 planes[4][2] = {{{-kMargin, 0.0f}, {-1.0f, 0.0f}},
                                    {{screen_.x + kMargin, 0.0f}, {1.0f, 0.0f}},
                                    {{0.0f, -kMargin}, {0.0f, -1.0f}},
                                    {{0.0f, screen_.y + kMargin}, {0.0f, 1.0f}}};
    for (const auto& plane : planes) {
        split_.clear();
        const std::size_t n = contour_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 a = contour_[i];
            const glm::vec2 b = contour_[(i + 1) % n];
            const float da = glm::dot(a - plane[0], plane[1]), db = glm::dot(b - plane[0], plane[1]);
            if (da <= 0.0f) {
                split_.push_back(a);
            }
            if ((da < 0.0f) != (db < 0.0f) && da != db) {
                split_.push_back(a + (b - a) * (da / (da - db)));
            }
        }
        contour_.swap(split_);
        if (contour_.size() < 3) {
            return;
        }
    }
}

bool GeometryBatch::CloseContour(bool convex) {
    // Drop points closer than a fifth of a pixel (cutting makes some): their direction is noise
    // and would spike the normals.
    auto dropRepeats = [this] {
        auto last = std::unique(contour_.begin(), contour_.end(),
                                [](glm::vec2 a, glm::vec2 b) { return glm::distance(a, b) < 0.2f; });
        contour_.erase(last, contour_.end());
        while (contour_.size() > 1 && glm::distance(contour_.front(), contour_.back()) < 0.2f) {
            contour_.pop_back();
        }
        return contour_.size() >= 3;
    };
    if (!dropRepeats()) {
        return false;
    }
    if (convex) {
        ClipToPicture();
        if (!dropRepeats()) {
            return false;
        }
    }
    const std::size_t n = contour_.size();
    float area = 0.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        area += Cross(contour_[j], contour_[i]);
    }
    if (std::abs(area) < 1e-4f) {
        return false;
    }
    // A positive shoelace sum keeps the inside on the left of each edge, the outside on its right.
    const float side = area > 0 ? 1.0f : -1.0f;
    normals_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 prev = contour_[(i + n - 1) % n];
        const glm::vec2 next = contour_[(i + 1) % n];
        const glm::vec2 a = glm::normalize(contour_[i] - prev);
        const glm::vec2 b = glm::normalize(next - contour_[i]);
        const glm::vec2 na = side * glm::vec2(a.y, -a.x);
        const glm::vec2 nb = side * glm::vec2(b.y, -b.x);
        glm::vec2 miter = na + nb;
        const float length = glm::length(miter);
        if (length < 1e-4f) {
            normals_[i] = na; // a spike folding back on itself
            continue;
        }
        miter /= length;
        // Scaled so that an offset of d keeps both edges d away, capped at sharp corners.
        const float cosine = std::max(glm::dot(miter, na), 0.5f);
        normals_[i] = miter / cosine;
    }
    return true;
}

int GeometryBatch::Ring(float offset, glm::vec4 color) {
    const int first = static_cast<int>(vertices_.size());
    const SDL_Color c = ToColor(color);
    for (std::size_t i = 0; i < contour_.size(); ++i) {
        const glm::vec2 p = contour_[i] + normals_[i] * offset;
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {0.0f, 0.0f}});
    }
    return first;
}

void GeometryBatch::Strip(int inner, int outer) {
    const int n = static_cast<int>(contour_.size());
    for (int i = 0, j = n - 1; i < n; j = i++) {
        AddTriangle(inner + j, outer + j, outer + i);
        AddTriangle(inner + j, outer + i, inner + i);
    }
}

void GeometryBatch::Fill(int ring, bool convex) {
    const int n = static_cast<int>(contour_.size());
    if (!convex) {
        EarClip(ring);
        return;
    }
    // A zig-zag down the two sides from the topmost point rather than a fan from one corner: each
    // triangle is a short slab across the shape, so SDL's software renderer (which pays for every
    // row and pixel of a triangle's bounding box) walks about twice the shape's rows and area; a
    // fan's slivers to the far corners each cost nearly all of them. The sides advance a step
    // apart, so in a mirror-symmetric outline no inner edge runs exactly along a pixel row (SDL's
    // software rasteriser can leave such a shared edge uncovered).
    int top = 0;
    for (int i = 1; i < n; ++i) {
        if (vertices_[static_cast<std::size_t>(ring + i)].position.y <
            vertices_[static_cast<std::size_t>(ring + top)].position.y) {
            top = i;
        }
    }
    auto at = [&](int k) { return ring + (top + k) % n; };
    AddTriangle(at(0), at(1), at(n - 1));
    int lo = 1, hi = n - 1;
    for (bool fromLow = true; hi - lo >= 2; fromLow = !fromLow) {
        if (fromLow) {
            AddTriangle(at(lo), at(lo + 1), at(hi));
            ++lo;
        } else {
            AddTriangle(at(lo), at(hi - 1), at(hi));
            --hi;
        }
    }
}

void GeometryBatch::EarClip(int ring) {
    const int n = static_cast<int>(contour_.size());
    ears_.clear();
    for (int i = 0; i < n; ++i) {
        ears_.push_back(i);
    }
    float area = 0.0f;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        area += Cross(contour_[static_cast<std::size_t>(j)], contour_[static_cast<std::size_t>(i)]);
    }
    const float orientation = area > 0 ? 1.0f : -1.0f;
    auto point = [&](int k) {
        return contour_[static_cast<std::size_t>(ears_[static_cast<std::size_t>(k)])];
    };
    int guard = 0;
    std::size_t k = 0;
    while (ears_.size() > 3 && guard < 4 * n * n) {
        ++guard;
        const std::size_t m = ears_.size();
        const int ia = static_cast<int>((k + m - 1) % m), ib = static_cast<int>(k % m),
                  ic = static_cast<int>((k + 1) % m);
        const glm::vec2 a = point(ia), b = point(ib), c = point(ic);
        bool ear = Cross(b - a, c - b) * orientation > 0.0f;
        for (std::size_t t = 0; ear && t < m; ++t) {
            const int it = static_cast<int>(t);
            if (it == ia || it == ib || it == ic) {
                continue;
            }
            const glm::vec2 p = point(it);
            const float d1 = Cross(b - a, p - a) * orientation, d2 = Cross(c - b, p - b) * orientation,
                        d3 = Cross(a - c, p - c) * orientation;
            ear = !(d1 >= 0 && d2 >= 0 && d3 >= 0);
        }
        if (ear) {
            AddTriangle(ring + ears_[static_cast<std::size_t>(ia)],
                        ring + ears_[static_cast<std::size_t>(ib)],
                        ring + ears_[static_cast<std::size_t>(ic)]);
            ears_.erase(ears_.begin() + ib);
            k = static_cast<std::size_t>(ib) % ears_.size();
        } else {
            k = (k + 1) % m;
        }
    }
    if (ears_.size() == 3) {
        AddTriangle(ring + ears_[0], ring + ears_[1], ring + ears_[2]);
    }
}

void GeometryBatch::FillContour(glm::vec4 color, bool convex) {
    if (!CloseContour(convex)) {
        return;
    }
    glm::vec4 clear = color;
    clear.w = 0.0f;
    const int inner = Ring(-0.5f, color);
    const int outer = Ring(0.5f, clear);
    Strip(inner, outer);
    FillOpaqueWhere(inner, convex, color);
}
