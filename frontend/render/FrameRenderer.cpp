#include "frontend/render/FrameRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Screen.h"
#include "frontend/render/RibbonPainter.h"
#include "frontend/render/ShapePainter.h"
#include "frontend/render/TyreMarks.h"
#include "frontend/render/ViewTransform.h"
#include "sdk/spline/RoadRibbon.h"
#include "sdk/spline/RoadRibbonRegistry.h"

#include <algorithm>

FrameRenderer::FrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), ground_(renderer), fonts_(renderer), sprites_(renderer), ui_(fonts_, sprites_),
      ads_(fonts_) {
    order_.reserve(512);
    placed_.reserve(512);
}

void FrameRenderer::Render(Engine& engine) {
    const glm::vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (renderer_ == nullptr || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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
    const glm::vec4 sand = camera != nullptr ? camera->backgroundColor : kDefaultSand;
    const SDL_Color clear = GeometryBatch::ToColor(sand);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    ground_.Paint(batch_, view, screen, sand);

    batch_.UseTexture(nullptr);
    render.CollectDrawOrder(order_);
    placed_.clear();
    for (const ShapeRenderer* shape : order_) {
        Placed placed{shape, {}, glm::vec4(1.0f)};
        if (!ShapePainter::Place(view, *shape, screen, placed.placement)) {
            continue;
        }
        if (const MeshRenderer* mesh = shape->GetComponent<MeshRenderer>();
            mesh != nullptr && mesh->isActiveAndEnabled() && !mesh->materials.empty() &&
            mesh->materials.front()) {
            placed.tint = mesh->materials.front()->color;
        }
        placed_.push_back(placed);
    }
    shapesDrawn_ = placed_.size();
    // The sand shapes (below layer 0), the roads, the tyre marks on them, the rest of the ground
    // layer, then every shadow, then the shapes above: shadows fall on the ground.
    auto road =
        std::find_if(placed_.begin(), placed_.end(), [](const Placed& p) { return p.shape->layer >= 0; });
    auto above = std::find_if(road, placed_.end(), [](const Placed& p) { return p.shape->layer > 0; });
    for (auto it = placed_.begin(); it != road; ++it) {
        ShapePainter::Paint(batch_, it->placement, *it->shape, it->tint);
    }
    if (const RoadRibbonRegistry* roads = engine.FindService<RoadRibbonRegistry>()) {
        for (RoadRibbon* ribbon : roads->ribbons()) {
            RibbonPainter::Paint(batch_, view, screen, *ribbon);
        }
    }
    engine.GetService<TyreMarks>().Paint(batch_, view);
    for (auto it = road; it != above; ++it) {
        ShapePainter::Paint(batch_, it->placement, *it->shape, it->tint);
    }
    for (auto it = above; it != placed_.end(); ++it) {
        ShapePainter::PaintShadow(batch_, it->placement, *it->shape);
    }
    for (auto it = above; it != placed_.end(); ++it) {
        ShapePainter::Paint(batch_, it->placement, *it->shape, it->tint);
    }
}
