#include "frontend/render/FrameRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "frontend/render/PixelCanvas.h"
#include "frontend/render/ShapePainter.h"
#include "frontend/render/TyreMarks.h"
#include "frontend/render/ViewTransform.h"

FrameRenderer::FrameRenderer(int helpers) : ui_(fonts_), workers_(helpers) {
    order_.reserve(512);
    placed_.reserve(512);
}

void FrameRenderer::Render(Engine& engine, PixelCanvas& canvas) {
    if (canvas.width() <= 0 || canvas.height() <= 0) {
        return;
    }
    TyreMarks& marks = engine.GetService<TyreMarks>();
    marks.Update();
    PaintWorld(engine, canvas);
    ui_.Paint(engine, canvas);
}

void FrameRenderer::PaintWorld(Engine& engine, PixelCanvas& canvas) {
    RenderSystem& render = engine.GetService<RenderSystem>();
    const Camera* camera = render.MainCamera();
    const ViewTransform view = ViewTransform::From(camera, canvas.size());
    // Everything that reads the scene graph happens here, on the game thread.
    render.CollectDrawOrder(order_);
    placed_.clear();
    for (const ShapeRenderer* shape : order_) {
        PlacedShape placed;
        placed.shape = shape;
        if (!ShapePainter::Place(view, *shape, placed.placement)) {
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

    struct Job {
        FrameRenderer* self;
        PixelCanvas* canvas;
        const ViewTransform* view;
        glm::vec4 sand;
        const TyreMarks* marks;
    } job{this, &canvas, &view, camera != nullptr ? camera->backgroundColor : kDefaultSand,
          &engine.GetService<TyreMarks>()};
    workers_.Run(
        canvas.height(),
        [](void* context, int top, int bottom) {
            const Job& j = *static_cast<const Job*>(context);
            PixelCanvas band = j.canvas->Rows(top, bottom);
            j.self->ground_.Paint(band, *j.view, j.sand);
            j.marks->Paint(band, *j.view);
            for (const PlacedShape& placed : j.self->placed_) {
                ShapePainter::Paint(band, placed.placement, *placed.shape, placed.tint);
            }
        },
        &job);
}
