#include "engine/ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                             {"UpperCenter", 1},
                                             {"UpperRight", 2},
                                             {"MiddleLeft", 3},
                                             {"MiddleCenter", 4},
                                             {"MiddleRight", 5},
                                             {"LowerLeft", 6},
                                             {"LowerCenter", 7},
                                             {"LowerRight", 8}});
    registry.Enum<Image::Type>("ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
    registry.Enum<Image::FillMethod>(
        "FillMethod",
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    registry.Enum<Slider::Direction>(
        "SliderDirection", {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});

    registry.Add<Screen>("Screen", "")
        .StaticProperty("width", &Screen::width)
        .StaticProperty("height", &Screen::height);

    registry.Add<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);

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

    registry.Add<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    registry.Add<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);

    registry.Add<Image>("Image", "Graphic")
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Property(
            "fillAmount", [](const Image& i) { return i.fillAmount; }, &Image::SetFillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);

    registry.Add<Text>("Text", "Graphic")
        .Property("text", &Text::text, &Text::SetText)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap);

    registry.Add<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic);

    registry.Add<Button>("Button", "Selectable")
        .Field("onClick", &Button::onClick)
        .Operation("Press", [](Button& b) { b.onClick.Invoke(); });

    registry.Add<Slider>("Slider", "Selectable")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("direction", &Slider::direction)
        .Property("value", &Slider::value, &Slider::SetValue);
}
