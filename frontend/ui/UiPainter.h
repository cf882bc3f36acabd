#pragma once
// UiPainter: draws every canvas of the loaded scenes over the world, in the raycaster's order
// (canvases by sortingOrder, ties by hierarchy order; within a canvas depth-first, a child above
// its parent), so what a player sees on top is what takes their click. A graphic is drawn when its
// object is active, the graphic enabled and its canvas enabled; its colour is its effective colour
// (canvas-group alphas applied) times the state tint of any Selectable that targets it. The draw
// list and tint list are reused frame after frame.

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

class Canvas;
class Engine;
class FontCache;
class GameObject;
class Graphic;
class PixelCanvas;
class TextPainter;

class UiPainter {
public:
    explicit UiPainter(FontCache& fonts);
    ~UiPainter();

    void Paint(Engine& engine, PixelCanvas& canvas);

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
    };
    void Visit(GameObject& object, const Canvas* canvas, int canvasIndex);
    glm::vec4 TintOf(const Graphic& graphic) const;

    std::unique_ptr<TextPainter> text_;
    std::vector<Item> items_;
    std::vector<Tint> tints_;
    int canvasCounter_ = 0;
    int drawCounter_ = 0;
};
