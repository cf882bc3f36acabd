#pragma once
// Slider: a value between minValue and maxValue that the player sets by clicking along it. The
// value is always kept clamped (and rounded with wholeNumbers); onValueChanged fires only when it
// really changes. The fill rectangle's anchors follow the value, so the bar shows it without any
// drawing code of its own.

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"

#include <glm/vec2.hpp>

class RectTransform;
class TypeRegistry;

class Slider final : public Selectable, public PointerClickHandler {
public:
    static void Reflect(TypeRegistry& registry);

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    /// Stretched from the start edge to the value's position.
    Ref<RectTransform> fillRect;
    Signal<float> onValueChanged;

    /// The value, within the current bounds (they may have changed since it was set).
    float value() const { return Constrained(value_); }
    void SetValue(float value);
    /// Sets the value without firing onValueChanged (loading, syncing from game state).
    void SetValueWithoutNotify(float value);
    /// 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    /// Sets the value from where a screen point falls along the slider's rectangle.
    void SetValueFromScreenPoint(glm::vec2 screenPoint);

    /// Moves the value to the pointer position when interactable; UiRaycaster::Click calls it.
    void OnPointerClick() override;

protected:
    /// Brings the fill in line with a value that was set before the fill was assigned.
    void OnEnable() override { UpdateFill(); }

private:
    float Constrained(float value) const;
    void Assign(float value, bool notify);
    void UpdateFill();

    float value_ = 0.0f;
};
