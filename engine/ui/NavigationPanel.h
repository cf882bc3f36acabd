#pragma once
// NavigationPanel: marks a piece of UI as a screen the keyboard and controller can drive. The
// topmost active panel decides what the menu keys do: which control takes the focus first, which
// button Escape presses (the way back, or a race's pause), and, where Left and Right browse
// rather than move the focus, which buttons they press.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Button;
class Selectable;
class TypeRegistry;

class NavigationPanel final : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    NavigationPanel() : Component(false) {}

    /// The control that takes the focus when the panel comes on top.
    Ref<Selectable> firstSelected;
    /// Pressed by Escape (and the controller's B, Back and Start).
    Ref<Button> backButton;
    /// When set, Left and Right press these instead of moving the focus.
    Ref<Button> leftButton;
    Ref<Button> rightButton;
    /// False keeps the arrows and Enter away from the focus (a race's driving screen).
    bool moveFocus = true;
};
