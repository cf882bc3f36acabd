#pragma once
// PointerInput: the mouse (or a touch) as the UI model sees it. Moving sets the Device's pointer
// position and the hovered control's SetPointerInside; pressing marks the control under the pointer
// SetPointerDown; releasing over the same graphic that was pressed is a click, delivered through
// UiRaycaster::Click at that point, exactly as a scenario's `click` does. Releasing elsewhere
// cancels, as players expect of buttons.

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

class Engine;
class Graphic;
class Selectable;

class PointerInput {
public:
    /// Screen pixels (y down) of the engine's picture.
    void Move(Engine& engine, glm::vec2 point);
    void Press(Engine& engine, glm::vec2 point);
    /// True when the release clicked something.
    bool Release(Engine& engine, glm::vec2 point);
    /// The pointer left the window: nothing is hovered or held any more.
    void Leave();

private:
    void SetHovered(Selectable* selectable);

    Ref<Selectable> hovered_;
    Ref<Selectable> held_;
    Ref<Graphic> pressedGraphic_;
    bool pressed_ = false;
};
