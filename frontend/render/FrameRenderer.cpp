/*
 * Paints a frame back to front with no depth test, so the order of calls decides what covers what.
 * Render prepares the batch, has PaintWorld lay down the scene, then adds the UI and the ads.
 * PaintWorld reduces the draw order to the shapes that can be placed, splits that list by layer
 * and paints the slices between ground, roads, marks and dust. Geometry waits in the shared batch_
 * until a texture change or flush sends it on.
 */
#include "frontend/render/FrameRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Screen.h"
#include "frontend/render/DustTrail.h"
#include "frontend/render/RibbonPainter.h"
#include "frontend/render/ShapePainter.h"
#include "frontend/render/TyreMarks.h"
#include "frontend/render/ViewTransform.h"
#include "sdk/spline/RoadRibbon.h"
#include "sdk/spline/RoadRibbonRegistry.h"

#include <algorithm>

// Members initialise in declaration order, so fonts_ and sprites_ must stay declared before ui_
// and ads_, which are built from them.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), ground_(renderer), fonts_(renderer), sprites_(renderer), surfaces_(renderer),
      ui_(fonts_, sprites_), ads_(fonts_) {
    order_.reserve(512);
    placed_.reserve(512);
}

void FrameRenderer::Render(Engine& engine) {
    const glm::vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Leaving here keeps shapesDrawn_ at the previous frame's count.
    if (renderer_ == nullptr || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    fonts_.BeginFrame();
    batch_.Begin(renderer_, screen);
    PaintWorld(engine, screen);
    batch_.UseTexture(nullptr);
    ui_.Paint(engine, batch_, screen);
    ads_.Paint(engine, batch_, screen);
    batch_.Flush();
}

void FrameRenderer::PaintWorld(Engine& engine, glm::vec2 screen) {
    RenderSystem& render = engine.GetService<RenderSystem>();
    const Camera* camera = render.MainCamera();
    const ViewTransform view = ViewTransform::From(camera, screen);
    render.CollectDrawOrder(order_);
    placed_.clear();
    for (const ShapeRenderer* shape : order_) {
        Placed placed{shape, {}, glm::vec4(1.0f), nullptr};
        if (!ShapePainter::Place(view, *shape, screen, placed.placement)) {
            continue;
        }
        // The surface lookup sits inside this test, so a second material counts only when the
        // first one exists and the mesh is enabled.
        if (const MeshRenderer* mesh = shape->GetComponent<MeshRenderer>();
            mesh != nullptr && mesh->isActiveAndEnabled() && !mesh->materials.empty() &&
            mesh->materials.front()) {
            placed.tint = mesh->materials.front()->color;
            if (mesh->materials.size() > 1 && mesh->materials[1] != nullptr &&
                mesh->materials[1]->HasTexture(SurfaceTextures::kProperty)) {
                placed.surface = surfaces_.Find(mesh->materials[1]->GetTexture(SurfaceTextures::kProperty));
            }
        }
        placed_.push_back(placed);
    }
    // Counted before the floor search, so shapes hidden beneath a covering one are included.
    shapesDrawn_ = placed_.size();
    // The sand shapes (below layer 0), the roads, the tyre marks on them, the dust over those, the rest of
    // the ground layer, then every shadow, then the shapes above: shadows fall on the ground.
    auto road =
        std::find_if(placed_.begin(), placed_.end(), [](const Placed& p) { return p.shape->layer >= 0; });
    // Both searches need placed_ in ascending layer order: layers -2, -1, 0, 0, 1 give road at
    // index 2 and above at index 4.
    auto above = std::find_if(road, placed_.end(), [](const Placed& p) { return p.shape->layer > 0; });
    // A sand shape that covers the whole picture (a course's floor) hides the ground and the sand
    // shapes under it: the picture starts as its colour.
    auto sand = placed_.begin();
    glm::vec4 floor = camera != nullptr ? camera->backgroundColor : kDefaultSand;
    bool ground = true;
    // Searching down from the road finds the topmost cover. Painting resumes just after it,
    // because the clear already supplies its colour: if index 2 covers, sand becomes 3.
    for (auto it = road; it != placed_.begin(); --it) {
        const Placed& p = *(it - 1);
        if (ShapePainter::Covers(p.placement, *p.shape, p.tint, screen)) {
            floor = p.shape->color * p.tint;
            ground = false;
            sand = it;
            break;
        }
    }
    const SDL_Color clear = GeometryBatch::ToColor(floor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    if (ground) {
        ground_.Paint(batch_, view, screen, floor);
        batch_.UseTexture(nullptr);
    }
    for (auto it = sand; it != road; ++it) {
        ShapePainter::Paint(batch_, it->placement, *it->shape, it->tint);
    }
    if (const RoadRibbonRegistry* roads = engine.FindService<RoadRibbonRegistry>()) {
        for (RoadRibbon* ribbon : roads->ribbons()) {
            RibbonPainter::Paint(batch_, view, screen, *ribbon);
        }
    }
    engine.GetService<TyreMarks>().Paint(batch_, view);
    engine.GetService<DustTrail>().Paint(batch_, view, screen);
    for (auto it = road; it != above; ++it) {
        PaintPlaced(*it);
    }
    // All shadows go down before any raised shape, so none darkens a neighbour.
    for (auto it = above; it != placed_.end(); ++it) {
        ShapePainter::PaintShadow(batch_, it->placement, *it->shape);
    }
    for (auto it = above; it != placed_.end(); ++it) {
        PaintPlaced(*it);
    }
}

void FrameRenderer::PaintPlaced(const Placed& placed) {
    ShapePainter::Paint(batch_, placed.placement, *placed.shape, placed.tint);
    if (placed.surface == nullptr) {
        return;
    }
    // The texture covers the fill inside the outline band, so the shape's frame still shows.
    const ShapePainter::Placement& at = placed.placement;
    // Clamping stops a thick outline from turning the quad inside out: half extents (10, 4) with
    // outline 5 give (5, 0).
    const glm::vec2 half = glm::max(at.halfExtent - glm::vec2(placed.shape->outlineWidth), glm::vec2(0.0f));
    const glm::vec2 corners[4] = {at.ToScreen({-half.x, -half.y}), at.ToScreen({half.x, -half.y}),
                                  at.ToScreen({half.x, half.y}), at.ToScreen({-half.x, half.y})};
    static constexpr glm::vec2 kUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    glm::vec4 white{1.0f};
    // Only opacity follows the shape and tint, so 0.5 and 0.5 give 0.25; the texture keeps its own
    // colours.
    white.w = placed.shape->color.w * placed.tint.w;
    // Switching texture first draws the queued fill, which keeps it beneath the quad.
    batch_.UseTexture(placed.surface);
    batch_.AddQuad(corners, kUvs, white);
    batch_.UseTexture(nullptr);
}
