#pragma once
// GeometryBatch: the triangles of one stretch of a picture, handed to SDL_RenderGeometry in as few
// calls as the textures allow. Shapes are built as contours (a closed outline in screen pixels):
// rings of vertices are laid at signed distances along the contour's outward miter normals, strips
// join rings and the innermost ring is filled. An anti-aliased edge is a one-pixel strip from the
// full colour to transparent, so SDL interpolates the coverage and no pixel is shaded by us.
// Every buffer keeps its capacity between frames, so a steady frame allocates nothing.

#include <SDL.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

class GeometryBatch {
public:
    GeometryBatch();

    /// Starts a frame on `renderer` for a picture of `screen` pixels (nothing queued, no texture).
    void Begin(SDL_Renderer* renderer, glm::vec2 screen);
    /// Sends what is queued to SDL.
    void Flush();
    /// Later triangles sample `texture` (nullptr: plain colour); flushes when it changes.
    void UseTexture(SDL_Texture* texture);
    /// Later plain triangles are opaque (written without blending, which SDL's software renderer
    /// does far faster) or blended; switching sends what is queued, in order.
    void SetOpaque(bool opaque);
    /// Fill() of an opaque `color` without blending, a translucent one with it.
    void FillOpaqueWhere(int ring, bool convex, glm::vec4 color);

    static SDL_Color ToColor(glm::vec4 color);
    int AddVertex(glm::vec2 position, glm::vec4 color, glm::vec2 uv = glm::vec2(0.0f));
    void AddTriangle(int a, int b, int c);
    /// A quad, corners in order round its edge.
    void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 color);

    /// The contour that Ring, Strip and Fill work on; `points` go round the shape either way.
    std::vector<glm::vec2>& contour() { return contour_; }
    /// Works out the outward normals of contour(); false when it has no area (or none on the
    /// picture). A `convex` outline is first cut to the picture.
    bool CloseContour(bool convex = true);
    /// A ring of vertices `offset` pixels outside the contour (negative: inside) in `color`.
    int Ring(float offset, glm::vec4 color);
    /// The same with a colour per vertex position (gradients).
    template <class ColorAt>
    int Ring(float offset, ColorAt&& colorAt);
    /// Triangles between two rings made by Ring on the same contour.
    void Strip(int inner, int outer);
    /// Triangles covering a ring: a fan when the contour is convex, ear clipping otherwise.
    void Fill(int ring, bool convex);

    /// An axis-aligned rectangle, its edges rounded to whole pixels: one SDL fill, which SDL's
    /// software renderer draws far faster than two blended triangles.
    void FillRect(glm::vec2 from, glm::vec2 to, glm::vec4 color);

    /// contour() filled in `color` with an anti-aliased edge.
    void FillContour(glm::vec4 color, bool convex);

    std::size_t vertexCount() const { return vertices_.size(); }
    SDL_Renderer* renderer() const { return renderer_; }
    /// What later triangles sample (nullptr: plain colour).
    SDL_Texture* texture() const { return texture_; }

private:
    void EarClip(int ring);
    void ClipToPicture();
    void DropInvisible();
    void DrawQueued();

    SDL_Renderer* renderer_ = nullptr;
    glm::vec2 screen_{0.0f};
    SDL_Texture* texture_ = nullptr;
    bool opaque_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<glm::vec2> contour_;
    std::vector<glm::vec2> split_; // ClipToPicture's working copy
    std::vector<glm::vec2> normals_;
    std::vector<int> ears_; // ear clipping's working list
};

template <class ColorAt>
int GeometryBatch::Ring(float offset, ColorAt&& colorAt) {
    const int first = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < contour_.size(); ++i) {
        const glm::vec2 p = contour_[i] + normals_[i] * offset;
        AddVertex(p, colorAt(p));
    }
    return first;
}
