#pragma once
// Graphic: the base of everything drawn on a canvas (Image, Text). It needs a RectTransform on
// its object to be drawn or hit. raycastTarget decides whether it takes pointer hits.

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class Canvas;
class RectTransform;
class TypeRegistry;

class Graphic : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    /// RGBA, 0..1.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    /// The colour as drawn: its alpha multiplied by the alphas of the canvas groups above it.
    glm::vec4 EffectiveColor() const;
    /// Whether a screen point falls on this graphic; the raycaster's test.
    virtual bool ContainsScreenPoint(glm::vec2 screenPoint) const;

protected:
    Graphic() : Component(false) {}
};
