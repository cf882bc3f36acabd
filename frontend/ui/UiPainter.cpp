/*
 * Each Paint walks the object trees of the loaded scenes, gathers the graphics to draw and the
 * control states that tint them, sorts the graphics and hands them to the image and text painters.
 * The walk has to finish before the first graphic is drawn, since a control may target a graphic
 * met earlier or later than itself. Both lists hold raw pointers into the scenes, followed only
 * within the Paint that collected them. The two counters number canvases and graphics in walk
 * order and restart with each Paint.
 */
#include "frontend/ui/UiPainter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frontend/render/GeometryBatch.h"
#include "frontend/ui/TextPainter.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <tuple>

namespace {

// The keyboard and controller focus: a light band with a dark edge just outside the control, so
// it shows on light and dark screens alike.
void DrawFocusRing(GeometryBatch& batch, const UiRect& rect, float uiScale) {
    const float gap = 4.0f * uiScale;
    // Below a scale of 3/7 the floor of 3 pixels takes over: at 0.25 the scaled band would be only
    // 1.75.
    const float band = std::max(3.0f, 7.0f * uiScale);
    // The top and bottom strips span the full width and the side strips fit between them, so no
    // corner is painted twice and a translucent colour stays even.
    const auto frame = [&](float inset, float width, glm::vec4 color) {
        const float x0 = rect.x - gap - inset;
        const float y0 = rect.y - gap - inset;
        const float x1 = rect.xMax() + gap + inset;
        const float y1 = rect.yMax() + gap + inset;
        batch.FillRect({x0, y0}, {x1, y0 + width}, color);
        batch.FillRect({x0, y1 - width}, {x1, y1}, color);
        batch.FillRect({x0, y0 + width}, {x0 + width, y1 - width}, color);
        batch.FillRect({x1 - width, y0 + width}, {x1, y1 - width}, color);
    };
    frame(band, 2.0f, glm::vec4(0.10f, 0.06f, 0.03f, 0.9f));
    frame(0.0f, band, glm::vec4(1.0f, 0.82f, 0.40f, 1.0f));
}

} // namespace

UiPainter::UiPainter(FontCache& fonts, SpriteLibrary& sprites)
    : text_(std::make_unique<TextPainter>(fonts)), images_(sprites) {
    items_.reserve(256);
    tints_.reserve(64);
}

// Defined here because the header only forward-declares TextPainter, and unique_ptr needs the
// complete type to delete it.
UiPainter::~UiPainter() = default;

// Pre-order walk: an object's graphics are numbered before its children's. The canvas and its
// index travel by value, so a nested canvas governs its own subtree and the siblings after it keep
// the outer one.
void UiPainter::Visit(GameObject& object, const Canvas* canvas, int canvasIndex) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) {
        return;
    }
    for (const auto& component : object.components()) {
        // Canvases are looked for in a pass of their own, so a graphic listed before the Canvas on
        // the same object still belongs to it.
        if (const auto* own = dynamic_cast<const Canvas*>(component.get()); own && !own->IsDestroyed()) {
            if (!own->enabled()) {
                return; // a disabled canvas shows nothing below it
            }
            canvas = own;
            canvasIndex = ++canvasCounter_;
        }
    }
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (c->IsDestroyed()) {
            continue;
        }
        if (auto* graphic = dynamic_cast<Graphic*>(c)) {
            // Skipped graphics use up a number too; the gaps do no harm, as only the order counts.
            const int drawIndex = ++drawCounter_;
            if (canvas != nullptr && graphic->isActiveAndEnabled()) {
                items_.push_back(Item{graphic, canvas, canvas->sortingOrder, canvasIndex, drawIndex});
            }
        } else if (const auto* selectable = dynamic_cast<const Selectable*>(c)) {
            // Without a target graphic, a control shows its state on the image of its own object.
            const Graphic* target = selectable->targetGraphic.Get();
            if (target == nullptr) {
                target = object.GetComponent<Image>();
            }
            if (target != nullptr) {
                tints_.push_back(
                    Tint{target, selectable->CurrentTint(), selectable->currentSelectionState()});
            }
        }
    }
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        Visit(*object.children()[i], canvas, canvasIndex);
    }
}

glm::vec4 UiPainter::StateLook(glm::vec4 color, glm::vec4 tint, SelectionState state) {
    glm::vec4 c = color * tint;
    glm::vec3 rgb(c);
    switch (state) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        // Moves each channel 16% of the way to white: 0.5 becomes 0.58, while 1.0 stays put.
        rgb += (glm::vec3(1.0f) - rgb) * 0.16f;
        break;
    case SelectionState::Pressed:
        rgb *= 0.9f;
        break;
    case SelectionState::Disabled: {
        // Weighted brightness, of which 30% of the original colour difference is kept: pure red
        // (1, 0, 0) has grey 0.3 and ends as (0.51, 0.21, 0.21). Alpha is left to the tint.
        const float grey = glm::dot(rgb, glm::vec3(0.30f, 0.59f, 0.11f));
        rgb = glm::vec3(grey) + (rgb - glm::vec3(grey)) * 0.3f;
        break;
    }
    }
    return {rgb, c.w};
}

glm::vec4 UiPainter::LookOf(const Graphic& graphic, glm::vec4 color) const {
    // There is no early exit: when several controls target one graphic, their looks apply one
    // after another in walk order.
    for (const Tint& t : tints_) {
        if (t.graphic == &graphic) {
            color = StateLook(color, t.color, t.state);
        }
    }
    return color;
}

void UiPainter::Paint(Engine& engine, GeometryBatch& batch, glm::vec2 screen) {
    images_.BeginFrame();
    items_.clear();
    tints_.clear();
    canvasCounter_ = 0;
    drawCounter_ = 0;
    engine.scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (std::size_t i = 0; i < scene.RootObjects().size(); ++i) {
            Visit(*scene.RootObjects()[i], nullptr, 0);
        }
    });
    // drawIndex is unique, so an unstable sort gives one order (and needs no buffer).
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return std::tie(a.sortingOrder, a.canvasIndex, a.drawIndex) <
               std::tie(b.sortingOrder, b.canvasIndex, b.drawIndex);
    });
    for (const Item& item : items_) {
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            images_.Paint(batch, *image, LookOf(*image, image->EffectiveColor()), item.canvas->scaleFactor(),
                          screen);
            // The ring depends on a Selectable on the image's own object, not on which graphic
            // that control targets. It is drawn straight after the image, so later items can cover
            // it.
            if (const auto* control = image->gameObject().GetComponent<Selectable>();
                control && control->showsFocus()) {
                DrawFocusRing(batch, image->gameObject().GetComponent<RectTransform>()->GetScreenRect(),
                              item.canvas->scaleFactor());
            }
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            // White goes in, so what comes out is the pure state tint; TextPainter multiplies it
            // with the colours of the text.
            text_->Paint(batch, *text, LookOf(*text, glm::vec4(1.0f)));
        }
    }
}
