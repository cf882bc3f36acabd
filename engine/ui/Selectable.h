#pragma once
// Selectable: the base of controls the player operates (Button, Slider). It is interactable when
// its own flag, every canvas group above it and its object allow; its visual state (normal,
// highlighted, pressed, disabled) comes from that and from the pointer flags that the input
// layer sets, and picks the tint the front end applies to targetGraphic.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"

#include <glm/vec4.hpp>

class Graphic;
class TypeRegistry;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    bool interactable = true;
    /// The graphic that shows the state tint (usually the control's background image).
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    /// Interactable, enabled, active, and not locked by a canvas group.
    bool IsInteractable() const;

    /// Pointer flags, set by the input layer as the pointer moves, presses and releases.
    void SetPointerInside(bool inside) { pointerInside_ = inside; }
    void SetPointerDown(bool down) { pointerDown_ = down; }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    /// Holds the keyboard and controller focus (UiNavigator).
    bool isFocused() const;
    /// Focused, and the focus is on show (not just moved there by a click), so the front end rings it.
    bool showsFocus() const;

    SelectionState currentSelectionState() const;
    /// The tint of the current state, colorMultiplier applied.
    glm::vec4 CurrentTint() const;

protected:
    Selectable() : Component(false) {}

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};
