/*
 * Turns key presses into focus moves and button presses on the frontmost panel. Each frame
 * OnFrameStart picks at most one action, and that action first calls TopPanel, whose Scan walks
 * the loaded scenes to find the panel and refill selectables_. FocusIsCurrent and Nearest read
 * that list, so they must run after a scan in the same action. Both ask IsReachable, which relies
 * on the raycaster to tell whether a control is covered.
 */
#include "engine/ui/UiNavigator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NavigationPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <tuple>

namespace {

using Keys = std::array<std::string_view, 4>;
// Slots a list leaves out stay empty, and AnyDown skips them. The back keys fill all four, so a
// fifth key needs a larger Keys array.
constexpr Keys kUpKeys{"up", "pad up"};
constexpr Keys kDownKeys{"down", "pad down"};
constexpr Keys kLeftKeys{"left", "pad left"};
constexpr Keys kRightKeys{"right", "pad right"};
constexpr Keys kSubmitKeys{"enter", "return", "pad a"};
constexpr Keys kBackKeys{"escape", "pad b", "pad back", "pad start"};

bool AnyDown(const Device& device, const Keys& keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](std::string_view key) { return !key.empty() && device.GetKeyDown(key); });
}

// The gap between two spans on one axis, 0 when they overlap.
float Gap(float minA, float maxA, float minB, float maxB) {
    // At most one of the two differences is positive. Spans 0 to 10 and 15 to 20 give max(0, 5,
    // -20), which is 5.
    return std::max({0.0f, minB - maxA, minA - maxB});
}

void Press(Button* button) {
    if (button != nullptr) {
        button->OnPointerClick();
    }
}

} // namespace

// Compares sortingOrder first, then canvasIndex, then drawIndex, so a later field counts only when
// the earlier ones are equal.
bool UiNavigator::Order::operator>(const Order& other) const {
    return std::tie(sortingOrder, canvasIndex, drawIndex) >
           std::tie(other.sortingOrder, other.canvasIndex, other.drawIndex);
}

// Reachability is not checked here. FocusIsCurrent checks it at the next key and replaces a focus
// that fails, or one that was cleared with nullptr. The call to TopPanel rescans and refills
// selectables_, so this must not be called from a loop over that list.
void UiNavigator::Select(Selectable* selectable) {
    focused_ = selectable;
    focusPanel_ = TopPanel();
    focusShown_ = true;
}

void UiNavigator::SelectClicked(Selectable* selectable) {
    Select(selectable);
    focusShown_ = false;
}

void UiNavigator::Scan() {
    top_ = nullptr;
    topOrder_ = Order{};
    canvasCounter_ = 0;
    drawCounter_ = 0;
    selectables_.clear();
    engine_.scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (std::size_t i = 0; i < scene.RootObjects().size(); ++i) {
            Visit(*scene.RootObjects()[i], Context{});
        }
    });
}

// context is passed by value, so a canvas found on this object applies to its subtree and not to
// its siblings.
void UiNavigator::Visit(GameObject& object, Context context) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) {
        return;
    }
    // Canvases get a pass of their own before the other components, so a panel or control listed
    // ahead of the canvas on the same object still gets that canvas's context.
    for (const auto& component : object.components()) {
        if (const auto* canvas = dynamic_cast<const Canvas*>(component.get());
            canvas != nullptr && !canvas->IsDestroyed()) {
            if (!canvas->enabled()) {
                return;
            }
            context = Context{true, canvas->sortingOrder, ++canvasCounter_};
        }
    }
    for (const auto& component : object.components()) {
        Component* raw = component.get();
        if (raw->IsDestroyed() || !raw->isActiveAndEnabled()) {
            continue;
        }
        if (auto* panel = dynamic_cast<NavigationPanel*>(raw)) {
            const Order order{context.sortingOrder, context.canvasIndex, ++drawCounter_};
            // drawCounter_ rises with each panel, so no two orders are equal, and on the same
            // canvas the panel visited later wins.
            if (top_ == nullptr || order > topOrder_) {
                top_ = panel;
                topOrder_ = order;
            }
        } else if (auto* selectable = dynamic_cast<Selectable*>(raw); selectable && context.inCanvas) {
            selectables_.push_back(selectable);
        }
    }
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        Visit(*object.children()[i], context);
    }
}

NavigationPanel* UiNavigator::TopPanel() {
    Scan();
    return top_;
}

// Casts a ray at the control's centre and climbs from the graphic it hits to the first Selectable.
// That one must be this control: a label inside a button leads up to the button and passes, while
// an overlay leads to another control or to none and fails. A control without a RectTransform has
// no centre and is never reachable.
bool UiNavigator::IsReachable(const Selectable& selectable) {
    if (selectable.IsDestroyed() || !selectable.IsInteractable()) {
        return false;
    }
    const std::optional<glm::vec2> centre = UiRaycaster::ScreenCenterOf(selectable.gameObject());
    if (!centre) {
        return false;
    }
    Graphic* hit = engine_.GetService<UiRaycaster>().Raycast(*centre);
    for (GameObject* node = hit ? &hit->gameObject() : nullptr; node != nullptr; node = node->parent()) {
        if (const auto* owner = node->GetComponent<Selectable>()) {
            return owner == &selectable;
        }
    }
    return false;
}

// The focus stands only if the control still exists, was focused under this panel and is
// reachable. Otherwise the panel's firstSelected is tried, then the first reachable control in
// scan order. When none is found the focus becomes null, and the next key searches again.
bool UiNavigator::FocusIsCurrent(NavigationPanel& panel) {
    Selectable* current = focused_.Get();
    if (current != nullptr && focusPanel_.Get() == &panel && IsReachable(*current)) {
        return true;
    }
    Selectable* first = panel.firstSelected.Get();
    if (first == nullptr || !IsReachable(*first)) {
        first = nullptr;
        for (Selectable* candidate : selectables_) {
            if (IsReachable(*candidate)) {
                first = candidate;
                break;
            }
        }
    }
    focused_ = first;
    focusPanel_ = &panel;
    return false;
}

// Both controls need a RectTransform, because the rectangles are read without a null check. Move
// calls this only after FocusIsCurrent has found the focus reachable, and candidates pass the same
// test, which fails without a RectTransform.
Selectable* UiNavigator::Nearest(const Selectable& from, Direction direction) {
    const UiRect origin = from.gameObject().GetComponent<RectTransform>()->GetScreenRect();
    const glm::vec2 axis = direction == Direction::Up     ? glm::vec2{0, -1}
                           : direction == Direction::Down ? glm::vec2{0, 1}
                           : direction == Direction::Left ? glm::vec2{-1, 0}
                                                          : glm::vec2{1, 0};
    const bool vertical = axis.x == 0.0f;
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* candidate : selectables_) {
        if (candidate == &from || !IsReachable(*candidate)) {
            continue;
        }
        const UiRect rect = candidate->gameObject().GetComponent<RectTransform>()->GetScreenRect();
        const glm::vec2 delta = rect.center() - origin.center();
        const float along = delta.x * axis.x + delta.y * axis.y;
        if (along <= 1.0f) {
            continue; // not in that direction
        }
        // Beside the way (0 when the two overlap across it) weighs twice a step along it.
        const float aside = vertical ? Gap(origin.x, origin.xMax(), rect.x, rect.xMax())
                                     : Gap(origin.y, origin.yMax(), rect.y, rect.yMax());
        // Moving down, a control 60 pixels below that overlaps sideways scores 60, while one 40
        // below with a sideways gap of 30 scores 40 + 60 = 100 and loses. On equal scores the
        // earlier one in scan order stays.
        const float score = along + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// Returns true when the key was used up as a value step. Vertical sliders, and Up or Down on a
// horizontal one, return false so that Move goes on to shift the focus.
bool UiNavigator::StepSlider(Direction direction) {
    auto* slider = dynamic_cast<Slider*>(focused_.Get());
    if (slider == nullptr || (direction != Direction::Left && direction != Direction::Right) ||
        (slider->direction != Slider::Direction::LeftToRight &&
         slider->direction != Slider::Direction::RightToLeft)) {
        return false;
    }
    const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) * 0.1f;
    // Right raises a left-to-right slider and lowers a right-to-left one, so the handle follows
    // the arrow on screen.
    const bool towardsMax =
        (direction == Direction::Right) == (slider->direction == Slider::Direction::LeftToRight);
    slider->SetValue(slider->value() + (towardsMax ? step : -step));
    return true;
}

void UiNavigator::Move(Direction direction) {
    NavigationPanel* panel = TopPanel();
    if (panel == nullptr) {
        return;
    }
    if (direction == Direction::Left || direction == Direction::Right) {
        Button* browse = direction == Direction::Left ? panel->leftButton.Get() : panel->rightButton.Get();
        if (browse != nullptr) {
            Press(browse);
            return;
        }
    }
    // The order matters: FocusIsCurrent may have just moved the focus, and then the key must not
    // also step a slider or move on.
    if (!panel->moveFocus || !FocusIsCurrent(*panel) || StepSlider(direction)) {
        return;
    }
    if (Selectable* next = Nearest(*focused_, direction)) {
        focused_ = next;
    }
}

void UiNavigator::Submit() {
    NavigationPanel* panel = TopPanel();
    if (panel == nullptr || !panel->moveFocus || !FocusIsCurrent(*panel)) {
        return;
    }
    // The cast gives null for a focused control that is not a button, such as a slider, and Press
    // ignores null.
    Press(dynamic_cast<Button*>(focused_.Get()));
}

void UiNavigator::Back() {
    NavigationPanel* panel = TopPanel();
    Button* back = panel != nullptr ? panel->backButton.Get() : nullptr;
    if (back != nullptr && IsReachable(*back)) { // only what a click could reach
        Press(back);
    }
}

void UiNavigator::OnFrameStart(double) {
    const Device& device = engine_.GetService<PlatformService>().device();
    // The chain handles one action per frame, with back ahead of the rest: escape and enter
    // pressed together only go back.
    if (AnyDown(device, kBackKeys)) {
        Back();
    } else if (AnyDown(device, kSubmitKeys)) {
        Submit();
    } else if (AnyDown(device, kUpKeys)) {
        Move(Direction::Up);
    } else if (AnyDown(device, kDownKeys)) {
        Move(Direction::Down);
    } else if (AnyDown(device, kLeftKeys)) {
        Move(Direction::Left);
    } else if (AnyDown(device, kRightKeys)) {
        Move(Direction::Right);
    } else {
        return;
    }
    focusShown_ = true; // the player is on the keys: show where the focus is
}
