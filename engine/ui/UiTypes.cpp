/*
 * Hands the one registry to the static Reflect of each UI component type in turn, so registration
 * runs in exactly the order listed, from Screen to NavigationPanel. A component left out of the
 * list is not registered by this call.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/NavigationPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void RegisterUiTypes(TypeRegistry& registry) {
    Screen::Reflect(registry);
    Canvas::Reflect(registry);
    RectTransform::Reflect(registry);
    CanvasGroup::Reflect(registry);
    Graphic::Reflect(registry);
    Image::Reflect(registry);
    Text::Reflect(registry);
    Selectable::Reflect(registry);
    Button::Reflect(registry);
    Slider::Reflect(registry);
    NavigationPanel::Reflect(registry);
}
