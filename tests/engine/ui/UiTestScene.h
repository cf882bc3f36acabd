#pragma once
// Small builders for UI fixture scenes: a canvas and rectangles placed on it.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <string>

struct RectLayout {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    float scale = 1.0f;
};

/// A full-screen stretch with no margin.
inline RectLayout Stretched() {
    return RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}
/// A point-anchored rectangle of `size` centred on the parent's centre.
inline RectLayout Centred(glm::vec2 size) {
    return RectLayout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size};
}

inline Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& object = GameObject::Create(name);
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

inline RectTransform& Place(RectTransform& rect, const RectLayout& layout) {
    rect.anchorMin = layout.anchorMin;
    rect.anchorMax = layout.anchorMax;
    rect.pivot = layout.pivot;
    rect.anchoredPosition = layout.anchoredPosition;
    rect.sizeDelta = layout.sizeDelta;
    rect.transform().SetLocalScale(glm::vec3(layout.scale, layout.scale, 1.0f));
    return rect;
}

/// A child object with a RectTransform laid out as given.
inline GameObject& MakeRect(const std::string& name, GameObject& parent, const RectLayout& layout) {
    GameObject& object = GameObject::Create(name, parent.transform());
    Place(object.AddComponent<RectTransform>(), layout);
    return object;
}
