#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Screen.h"

#include <cmath>

namespace {

UiRect FromMinSize(glm::vec2 min, glm::vec2 size) {
    return UiRect{min.x, min.y, size.x, size.y};
}

// Mirrored axes (negative scale) still give a rectangle with a positive size.
UiRect Normalized(glm::vec2 min, glm::vec2 size) {
    if (size.x < 0) {
        min.x += size.x;
        size.x = -size.x;
    }
    if (size.y < 0) {
        min.y += size.y;
        size.y = -size.y;
    }
    return FromMinSize(min, size);
}

} // namespace

RectTransform::Placement RectTransform::Resolve() const {
    const glm::vec2 screen = Screen::size();
    if (const Canvas* own = FindExactComponent<Canvas>(gameObject())) {
        const glm::vec2 size = own->size();
        Placement root;
        root.local = FromMinSize(-pivot * size, size);
        root.origin = pivot * screen;
        root.scale = glm::vec2(own->scaleFactor());
        root.inParent = FromMinSize(glm::vec2(0.0f), screen); // the screen is its parent
        return root;
    }

    Placement parent;
    parent.local = FromMinSize(glm::vec2(0.0f), screen);
    for (const GameObject* node = gameObject().parent(); node != nullptr; node = node->parent()) {
        if (const RectTransform* rectParent = FindExactComponent<RectTransform>(*node)) {
            parent = rectParent->Resolve();
            break;
        }
        if (const Canvas* canvasParent = FindExactComponent<Canvas>(*node)) {
            parent.local = FromMinSize(glm::vec2(0.0f), canvasParent->size());
            parent.scale = glm::vec2(canvasParent->scaleFactor());
            break;
        }
    }

    const glm::vec2 parentMin = parent.local.min();
    const glm::vec2 anchorLow = parentMin + anchorMin * parent.local.size();
    const glm::vec2 anchorHigh = parentMin + anchorMax * parent.local.size();
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
    const glm::vec2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    const glm::vec3& scale3 = transform().localScale();
    const glm::vec2 localScale(scale3.x, scale3.y);

    Placement self;
    self.local = FromMinSize(-pivot * size, size);
    self.origin = parent.origin + parent.scale * pivotInParent;
    self.scale = parent.scale * localScale;
    self.inParent = Normalized(pivotInParent + localScale * self.local.min() - parentMin, localScale * size);
    return self;
}

UiRect RectTransform::rect() const {
    return Resolve().local;
}

UiRect RectTransform::GetRectInParent() const {
    return Resolve().inParent;
}

UiRect RectTransform::GetScreenRect() const {
    const Placement placement = Resolve();
    const UiRect up = Normalized(placement.origin + placement.scale * placement.local.min(),
                                 placement.scale * placement.local.size());
    return UiRect{up.x, static_cast<float>(Screen::height()) - up.yMax(), up.width, up.height};
}

glm::vec2 RectTransform::ScreenToRectPoint(glm::vec2 screenPoint) const {
    const Placement placement = Resolve();
    const glm::vec2 pixelUp(screenPoint.x, static_cast<float>(Screen::height()) - screenPoint.y);
    const glm::vec2 delta = pixelUp - placement.origin;
    const glm::vec2 local(placement.scale.x != 0 ? delta.x / placement.scale.x : 0.0f,
                          placement.scale.y != 0 ? delta.y / placement.scale.y : 0.0f);
    return glm::vec2(local.x - placement.local.x, placement.local.yMax() - local.y);
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

void RectTransform::Reflect(TypeRegistry& registry) {
    registry.Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .ReadOnly("screenRect", [](const RectTransform& r) {
            const UiRect rect = r.GetScreenRect();
            return glm::vec4(rect.x, rect.y, rect.width, rect.height);
        });
}
