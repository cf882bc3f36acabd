#include "frontend/render/FrameRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Screen.h"
#include "frontend/render/PixelCanvas.h"
#include "frontend/render/ShapePainter.h"
#include "frontend/render/TyreMarks.h"
#include "frontend/render/ViewTransform.h"

FrameRenderer::FrameRenderer(int helpers) : ui_(fonts_), workers_(helpers) {
    order_.reserve(512);
    placed_.reserve(512);
}

void FrameRenderer::Render(PixelCanvas& canvas) {
    if (canvas.width() <= 0 || canvas.height() <= 0) {
        return;
    }
    if (Screen::width() != canvas.width() || Screen::height() != canvas.height()) {
        Screen::SetResolution(canvas.width(), canvas.height());
    }
    PaintWorld(canvas);
    ui_.Paint(canvas);
}

void FrameRenderer::PaintWorld(PixelCanvas& canvas) {
    Engine& engine = Engine::Current();
    const Camera* camera = Camera::main();
    const ViewTransform view = ViewTransform::From(camera, canvas.size());
    // Everything that reads the scene graph happens here, on the game thread.
    engine.GetService<RenderSystem>().CollectDrawOrder(order_);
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
          engine.FindService<TyreMarks>()};
    workers_.Run(
        canvas.height(),
        [](void* context, int top, int bottom) {
            const Job& j = *static_cast<const Job*>(context);
            PixelCanvas band = j.canvas->Rows(top, bottom);
            j.self->ground_.Paint(band, *j.view, j.sand);
            if (j.marks != nullptr) {
                j.marks->Paint(band, *j.view);
            }
            for (const PlacedShape& placed : j.self->placed_) {
                ShapePainter::Paint(band, placed.placement, *placed.shape, placed.tint);
            }
        },
        &job);
}
