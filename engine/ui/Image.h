#pragma once
// Image: a sprite (by name; the front end resolves it) or a plain coloured rectangle. Filled
// images show only fillAmount of themselves, cut by fillMethod (progress bars, radial timers).

#include "engine/ui/Graphic.h"

#include <string>

class TypeRegistry;

class Image final : public Graphic {
public:
    static void Reflect(TypeRegistry& registry);

    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    /// Empty: a plain rectangle in `color`.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0..1; drawn clamped.
    float fillAmount = 1.0f;
    /// Which edge or corner the fill starts from (0: left/bottom, as the method defines).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    /// Sets fillAmount clamped to 0..1.
    void SetFillAmount(float amount);
};
