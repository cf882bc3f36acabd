#pragma once
// FrameRenderer: one picture of the running engine through an SDL_Renderer, bottom to top: the
// desert ground seen from Camera::main() (baked tiles), the ShapeRenderers below layer 0 (sand
// shapes), the road ribbons, the tyre marks, the dust, then the other ShapeRenderers in RenderSystem's draw
// order (tinted by the base colour of a MeshRenderer's material on the same object, and covered by
// the "_BaseMap" texture of its second material, SurfaceTextures; the shadows of
// those above the ground layer after the ground layer), then the UI canvases, then the ad
// network's overlays. Shapes are triangle meshes
// (SDL_RenderGeometry); the ground, sprites and glyphs are textures. The window (the accelerated driver) and
// headless screenshots and tests (SDL's software renderer on a surface) draw through the same code, so a
// screenshot shows exactly what a player would see at that size. It only draws: whoever owns the picture sets
// the Screen resolution before the frame, so UI layout and camera mapping already match. Drawing lays the
// frame's tyre marks first, so frames nobody draws cost no tyre-mark work. Textures belong to the renderer
// they were made for, so one FrameRenderer serves one renderer.

#include "frontend/render/GeometryBatch.h"
#include "frontend/render/GroundPainter.h"
#include "frontend/render/ShapePainter.h"
#include "frontend/render/SurfaceTextures.h"
#include "frontend/ui/AdOverlayPainter.h"
#include "frontend/ui/FontCache.h"
#include "frontend/ui/SpriteLibrary.h"
#include "frontend/ui/UiPainter.h"

#include <SDL.h>
#include <glm/vec4.hpp>
#include <vector>

class Engine;
class ShapeRenderer;

class FrameRenderer {
public:
    /// The sand colour when no camera is enabled (the menus' ground): the average of the shaded sand.
    static constexpr glm::vec4 kDefaultSand{0.68f, 0.48f, 0.29f, 1.0f};

    /// Makes the textures (ground, sprites, glyph atlas) on `renderer`, which must outlive it.
    explicit FrameRenderer(SDL_Renderer* renderer);
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Draws the current frame of `engine` at the Screen resolution (the target should have it).
    void Render(Engine& engine);

    SDL_Renderer* renderer() const { return renderer_; }
    FontCache& fonts() { return fonts_; }
    /// How many shapes the last Render drew.
    std::size_t shapesDrawn() const { return shapesDrawn_; }

private:
    struct Placed {
        const ShapeRenderer* shape = nullptr;
        ShapePainter::Placement placement;
        glm::vec4 tint{1.0f};
        SDL_Texture* surface = nullptr; // the second material's texture over the fill
    };
    void PaintWorld(Engine& engine, glm::vec2 screen);
    void PaintPlaced(const Placed& placed);

    SDL_Renderer* renderer_;
    GeometryBatch batch_;
    GroundPainter ground_;
    FontCache fonts_;
    SpriteLibrary sprites_;
    SurfaceTextures surfaces_;
    UiPainter ui_;
    AdOverlayPainter ads_; // the ad network's banners, full-screen ads and consent form, over the UI
    std::vector<const ShapeRenderer*> order_; // reused every frame
    std::vector<Placed> placed_;              // reused every frame
    std::size_t shapesDrawn_ = 0;
};
