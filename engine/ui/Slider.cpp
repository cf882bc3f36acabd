/*
 * Keeps a number within bounds and shows it through the anchors of a fill rectangle. Clicks become
 * a fraction along the slider, then a value, and end in Assign like every other set. Reading
 * constrains the stored number again, because the bounds are plain fields that can change at any
 * time.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>

// The bounds may be given in either order, and NaN or infinity falls back to the lower one.
// Rounding can leave the range, so whole numbers are clamped again to the integers inside it: with
// 0.5 to 3.5, the value 3.5 rounds to 4 and comes back to 3.
float Slider::Constrained(float value) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float constrained = std::isfinite(value) ? std::clamp(value, low, high) : low;
    if (wholeNumbers) {
        constrained = std::clamp(std::round(constrained), std::ceil(low), std::floor(high));
    }
    return constrained;
}

void Slider::SetValue(float value) {
    Assign(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Assign(value, false);
}

void Slider::Assign(float value, bool notify) {
    // Read through value(), so the comparison uses what callers saw under the current bounds. A
    // stored 8 with the maximum lowered to 5 reads as 5, and setting 5 then fires nothing.
    const float previous = this->value();
    value_ = Constrained(value);
    // The fill is updated before the signal, so listeners find the value and the bar already in
    // step.
    UpdateFill();
    if (notify && value_ != previous) {
        onValueChanged.Invoke(value_);
    }
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    // The span keeps its sign, so reversed bounds work: from 10 to 0, a value of 7.5 gives -2.5 /
    // -10 = 0.25.
    return span == 0 ? 0.0f : std::clamp((value() - minValue) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    const float t = std::isfinite(normalized) ? std::clamp(normalized, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::SetValueFromScreenPoint(glm::vec2 screenPoint) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // Screen pixels with y down. An empty side gives 0 instead of dividing by zero, and points
    // beyond the edges are clamped by SetNormalizedValue.
    const UiRect area = rect->GetScreenRect();
    float along = 0;
    switch (direction) {
    case Direction::LeftToRight:
        along = area.width > 0 ? (screenPoint.x - area.x) / area.width : 0.0f;
        break;
    case Direction::RightToLeft:
        along = area.width > 0 ? (area.xMax() - screenPoint.x) / area.width : 0.0f;
        break;
    case Direction::BottomToTop: // screen y grows downwards
        // With y 100 and height 200 the bottom edge is 300, so a point at 250 gives 50 / 200 =
        // 0.25.
        along = area.height > 0 ? (area.yMax() - screenPoint.y) / area.height : 0.0f;
        break;
    case Direction::TopToBottom:
        along = area.height > 0 ? (screenPoint.y - area.y) / area.height : 0.0f;
        break;
    }
    SetNormalizedValue(along);
}

void Slider::OnPointerClick() {
    if (!IsInteractable()) {
        return;
    }
    SetValueFromScreenPoint(Engine::Current().GetService<UiRaycaster>().pointerPosition);
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect.Get();
    if (fill == nullptr) {
        return;
    }
    // Anchors are fractions of the parent rectangle with y up, unlike the screen. At 0.25,
    // RightToLeft spans 0.75 to 1 across and BottomToTop spans 0 to 0.25 upwards.
    const float t = normalizedValue();
    switch (direction) {
    case Direction::LeftToRight:
        fill->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
        break;
    case Direction::RightToLeft:
        fill->SetAnchors({1.0f - t, 0.0f}, {1.0f, 1.0f});
        break;
    case Direction::BottomToTop:
        fill->SetAnchors({0.0f, 0.0f}, {1.0f, t});
        break;
    case Direction::TopToBottom:
        fill->SetAnchors({0.0f, 1.0f - t}, {1.0f, 1.0f});
        break;
    }
}

void Slider::Reflect(TypeRegistry& registry) {
    registry.Enum<Slider::Direction>(
        "SliderDirection", {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    // The value goes through SetValue, so a write by reflection is constrained, moves the fill and
    // can fire onValueChanged.
    registry.Add<Slider>("Slider", "Selectable")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("direction", &Slider::direction)
        .Property("value", &Slider::value, &Slider::SetValue);
}
