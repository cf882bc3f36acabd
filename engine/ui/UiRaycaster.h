#pragma once
// UiRaycaster: finds what UI lies under a screen point, and clicks it as a player would. The
// front end turns device input into these same calls; scenario scripts and tests use them directly.
//
// Draw order, bottom to top: canvases by sortingOrder (ties: hierarchy order, a nested canvas
// above the canvas it sits in); within a canvas, depth-first hierarchy order, so a child is above
// its parent and a later sibling above an earlier one. The topmost target is the last drawn
// graphic that contains the point and is a raycast target: its object active in the hierarchy,
// the graphic enabled, raycastTarget on, every canvas group above it blocking raycasts, and its
// canvas enabled. Interactability does not matter: a locked button still takes the click.
//
// Click delivers OnPointerClick to every enabled PointerClickHandler component of the first
// object, from the hit up its parent chain, that has one. Before that, an interactable control
// clicked (the first Selectable up the chain) takes the keyboard focus, where the top panel moves
// focus at all, so the arrows carry on from where the player clicked.

#include "engine/core/EngineService.h"
#include "engine/ui/UiClickResult.h"

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

class Canvas;
class Engine;
class GameObject;
class Graphic;

class UiRaycaster final : public EngineService {
public:
    explicit UiRaycaster(Engine& engine) : engine_(engine) {}

    /// Where the pointer is, in screen pixels (y down). Click(point) moves it there first, so
    /// handlers read the position of the click.
    glm::vec2 pointerPosition{0.0f, 0.0f};

    /// The topmost raycast target under a screen point, or nullptr.
    Graphic* Raycast(glm::vec2 screenPoint);
    /// Every raycast target under a screen point, topmost first.
    void RaycastAll(glm::vec2 screenPoint, std::vector<Graphic*>& out);

    UiClickResult Click(glm::vec2 screenPoint);
    UiClickResult Click() { return Click(pointerPosition); }
    /// Clicks the centre of an object's screen rectangle; a warning and an empty result when it
    /// has no RectTransform. Whether the object itself got the click is in the result.
    UiClickResult ClickObject(const GameObject& object);

    /// The centre of an object's screen rectangle, or nothing when it has no RectTransform.
    static std::optional<glm::vec2> ScreenCenterOf(const GameObject& object);

private:
    struct Hit {
        Graphic* graphic = nullptr;
        int sortingOrder = 0;
        int canvasIndex = 0;
        int drawIndex = 0;
        bool Above(const Hit& other) const;
    };
    struct Context {
        const Canvas* canvas = nullptr;
        int canvasIndex = 0;
        bool blocksRaycasts = true;
    };

    void Gather(glm::vec2 screenPoint, bool keepAll);
    void FocusClicked(const Graphic& hit);
    void Visit(const GameObject& object, Context context);

    Engine& engine_;
    glm::vec2 point_{0.0f};
    bool keepAll_ = false;
    int canvasCounter_ = 0;
    int drawCounter_ = 0;
    Hit best_;
    std::vector<Hit> hits_; // reused between calls
};
