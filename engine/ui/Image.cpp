/*
 * Guards the fill amount and describes images to the reflection system. Reflected writes to
 * fillAmount go through SetFillAmount, while the other fields are bound directly.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>

void Image::SetFillAmount(float amount) {
    // Clamping alone would let NaN through, so non-finite amounts become 0; that includes positive
    // infinity, which does not become 1.
    fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::Reflect(TypeRegistry& registry) {
    registry.Enum<Image::Type>("ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
    registry.Enum<Image::FillMethod>(
        "FillMethod",
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    registry.Add<Image>("Image", "Graphic")
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Property(
            "fillAmount", [](const Image& i) { return i.fillAmount; }, &Image::SetFillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}
