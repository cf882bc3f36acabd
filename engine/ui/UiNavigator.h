#pragma once
// UiNavigator: drives the UI from the keyboard and the controller. It reads the frame's keys from
// the Device (set by the window's input or a scenario's `key` line, so both take one path) and acts
// on the topmost active NavigationPanel:
//   - up, down, left, right (and the controller's "pad up" ...) move the focus to the nearest
//     reachable control in that direction; a focused horizontal slider takes Left and Right as
//     steps of its value, and a panel with browse buttons presses them instead;
//   - enter (and "pad a") presses the focused button as a click would;
//   - escape (and "pad b", "pad back", "pad start") presses the panel's back button.
// Keys press only what a click could reach: a control covered by something on top is left alone.
// A control is reachable when it is interactable and a click at its centre would reach it: that
// keeps canvas groups, inactive screens and panels that block what lies under them out. The first
// key after a panel comes on top (or after the focus stopped being reachable) only puts the focus
// on the panel's first control, so nothing is pressed that the player has not seen focused.

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/ui/NavigationPanel.h"
#include "engine/ui/Selectable.h"

#include <glm/vec2.hpp>
#include <vector>

class Engine;
class GameObject;

class UiNavigator final : public EngineService {
public:
    explicit UiNavigator(Engine& engine) : engine_(engine) {}

    enum class Direction { Up, Down, Left, Right };

    /// The focused control, or nullptr.
    Selectable* focused() const { return focused_.Get(); }
    /// Puts the focus on a control (nullptr clears it), on show; the current top panel owns it.
    void Select(Selectable* selectable);
    /// The same for a control the pointer clicked: the focus moves there without a ring until the
    /// next menu key, so a player on the mouse sees none and the arrows go on from that control.
    void SelectClicked(Selectable* selectable);
    /// Whether the focus is on show: false after a click moved it, true again from the next key.
    bool focusShown() const { return focusShown_; }

    void Move(Direction direction);
    void Submit();
    void Back();

    /// The panel that the keys act on: the last one drawn among the active ones, or nullptr.
    NavigationPanel* TopPanel();
    /// Interactable, and a click at its centre would reach it.
    bool IsReachable(const Selectable& selectable);

    void OnFrameStart(double realDeltaSeconds) override;

private:
    struct Order {
        int sortingOrder = 0;
        int canvasIndex = 0;
        int drawIndex = 0;
        bool operator>(const Order& other) const;
    };
    struct Context {
        bool inCanvas = false;
        int sortingOrder = 0;
        int canvasIndex = 0;
    };

    void Scan();
    void Visit(GameObject& object, Context context);
    /// Makes sure the focus is reachable and belongs to the top panel; false when it had to move
    /// (or there is nothing to focus), so the key that asked does nothing more. Reads the controls
    /// of the last Scan.
    bool FocusIsCurrent(NavigationPanel& panel);
    Selectable* Nearest(const Selectable& from, Direction direction);
    bool StepSlider(Direction direction);

    Engine& engine_;
    Ref<Selectable> focused_;
    Ref<NavigationPanel> focusPanel_;
    bool focusShown_ = true;
    NavigationPanel* top_ = nullptr;
    Order topOrder_;
    int canvasCounter_ = 0;
    int drawCounter_ = 0;
    std::vector<Selectable*> selectables_; // reused between scans
};
