/*
 * Answers what a drawable needs from its surroundings: its rectangle, its canvas, its faded colour
 * and whether a point hits it. Nothing is kept here; each call looks the components up again.
 */
#include "engine/ui/Graphic.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

glm::vec4 Graphic::EffectiveColor() const {
    glm::vec4 drawn = color;
    // Only alpha is faded; red, green and blue stay as set.
    drawn.w *= CanvasGroup::EffectiveAlpha(gameObject());
    return drawn;
}

bool Graphic::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const RectTransform* rect = rectTransform();
    // Without a RectTransform there is no area, so no point hits.
    return rect != nullptr && rect->GetScreenRect().Contains(screenPoint);
}

void Graphic::Reflect(TypeRegistry& registry) {
    registry.Add<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
}
