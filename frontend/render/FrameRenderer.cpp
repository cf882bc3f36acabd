#include "frontend/render/FrameRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Screen.h"
#include "frontend/render/ShapePainter.h"
#include "frontend/render/TyreMarks.h"
#include "frontend/render/ViewTransform.h"

FrameRenderer::FrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), ground_(renderer), fonts_(renderer), sprites_(renderer), ui_(fonts_, sprites_) {
    order_.reserve(512);
}

void FrameRenderer::Render(Engine& engine) {
    const glm::vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (renderer_ == nullptr || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    engine.GetService<TyreMarks>().Update();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    batch_.Begin(renderer_);
    PaintWorld(engine, screen);
    batch_.UseTexture(nullptr);
    ui_.Paint(engine, batch_, screen);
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
    engine.GetService<TyreMarks>().Paint(batch_, view);
    render.CollectDrawOrder(order_);
    shapesDrawn_ = 0;
    for (const ShapeRenderer* shape : order_) {
        ShapePainter::Placement placement;
        if (!ShapePainter::Place(view, *shape, screen, placement)) {
            continue;
        }
        glm::vec4 tint{1.0f};
        if (const MeshRenderer* mesh = shape->GetComponent<MeshRenderer>();
            mesh != nullptr && mesh->isActiveAndEnabled() && !mesh->materials.empty() &&
            mesh->materials.front()) {
            tint = mesh->materials.front()->color;
        }
        ShapePainter::Paint(batch_, placement, *shape, tint);
        ++shapesDrawn_;
    }
}
