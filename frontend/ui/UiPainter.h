#pragma once
// UiPainter: draws every canvas of the loaded scenes over the world, in the raycaster's order
// (canvases by sortingOrder, ties by hierarchy order; within a canvas depth-first, a child above
// its parent), so what a player sees on top is what takes their click. A graphic is drawn when its
// object is active, the graphic enabled and its canvas enabled; its colour is its effective colour
// (canvas-group alphas applied) times the state tint of any Selectable that targets it (without a
// target graphic, the Image on the control's own object), with the
// state's look on top so the player sees it: hovered a little lighter, pressed darker, disabled
// greyed. Images and texts become triangles in one GeometryBatch, in draw order. The draw list and
// tint list are reused frame after frame.

#include "engine/ui/Selectable.h"
#include "frontend/ui/ImagePainter.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

class Canvas;
class Engine;
class FontCache;
class GameObject;
class GeometryBatch;
class Graphic;
class SpriteLibrary;
class TextPainter;

class UiPainter {
public:
    UiPainter(FontCache& fonts, SpriteLibrary& sprites);
    ~UiPainter();

    /// Adds the UI of `engine` laid out for a picture of `screen` pixels.
    void Paint(Engine& engine, GeometryBatch& batch, glm::vec2 screen);
    /// `color` as a control in `state` shows it, `tint` being the state's colour from its ColorBlock.
    static glm::vec4 StateLook(glm::vec4 color, glm::vec4 tint, SelectionState state);

    /// The graphics of the last Paint, bottom first (tests, diagnostics).
    std::size_t drawnCount() const { return items_.size(); }

private:
    struct Item {
        Graphic* graphic = nullptr;
        const Canvas* canvas = nullptr;
        int sortingOrder = 0;
        int canvasIndex = 0;
        int drawIndex = 0;
    };
    struct Tint {
        const Graphic* graphic = nullptr;
        glm::vec4 color{1.0f};
        SelectionState state = SelectionState::Normal;
    };
    void Visit(GameObject& object, const Canvas* canvas, int canvasIndex);
    glm::vec4 LookOf(const Graphic& graphic, glm::vec4 color) const;

    std::unique_ptr<TextPainter> text_;
    ImagePainter images_;
    std::vector<Item> items_;
    std::vector<Tint> tints_;
    int canvasCounter_ = 0;
    int drawCounter_ = 0;
};
