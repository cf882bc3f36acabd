#pragma once
// FrameRenderer: one picture of the running engine, drawn in software into a PixelCanvas, bottom
// to top: the desert ground seen from Camera::main(), the tyre marks, the ShapeRenderers in
// RenderSystem's draw order (tinted by the base colour of a MeshRenderer's material on the same
// object), then the UI canvases. The window and headless screenshots both draw through it, so a
// screenshot shows exactly what a player would see at that size. It only draws: whoever owns the
// picture (the window, the screenshot command) sets the Screen resolution before the frame, so
// UI layout and camera mapping already match the picture when the frame runs. Drawing lays the
// frame's tyre marks first, so frames nobody draws cost no tyre-mark work.
// The world layers are placed on the calling thread and painted in row bands by RowWorkers; the
// UI (whose font cache is not shared between threads) is drawn on the calling thread after them.

#include "frontend/render/GroundPainter.h"
#include "frontend/render/RowWorkers.h"
#include "frontend/render/ShapePainter.h"
#include "frontend/ui/FontCache.h"
#include "frontend/ui/UiPainter.h"

#include <glm/vec4.hpp>
#include <vector>

class Engine;
class PixelCanvas;
class ShapeRenderer;

class FrameRenderer {
public:
    /// The sand colour when no camera is enabled (a new Camera's background colour).
    static constexpr glm::vec4 kDefaultSand{0.76f, 0.64f, 0.45f, 1.0f};

    /// `helpers`: threads that paint bands of the world besides the caller.
    explicit FrameRenderer(int helpers = RowWorkers::DefaultHelpers());

    /// Draws the current frame of `engine`. The UI is laid out for the Screen resolution, so the
    /// canvas should have that size.
    void Render(Engine& engine, PixelCanvas& canvas);

    FontCache& fonts() { return fonts_; }
    /// How many shapes the last Render drew.
    std::size_t shapesDrawn() const { return shapesDrawn_; }

private:
    struct PlacedShape {
        const ShapeRenderer* shape = nullptr;
        ShapePainter::Placement placement;
        glm::vec4 tint{1.0f};
    };
    void PaintWorld(Engine& engine, PixelCanvas& canvas);

    FontCache fonts_;
    GroundPainter ground_;
    UiPainter ui_;
    RowWorkers workers_;
    std::vector<const ShapeRenderer*> order_; // reused every frame
    std::vector<PlacedShape> placed_;         // reused every frame
    std::size_t shapesDrawn_ = 0;
};
