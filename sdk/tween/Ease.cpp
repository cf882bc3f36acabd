/*
 * Computes each easing curve with a stateless formula and maps each curve to its name.
 */
#include "sdk/tween/Ease.h"

#include <algorithm>

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        // The halves meet at 0.5; t = 0.75 gives 1 - 2 * 0.0625 = 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::OutBack: {
        // The usual overshoot of about 10 %.
        constexpr float overshoot = 1.70158f;
        // u runs from -1 to 0: at -1 the bracket is -1 and the result 0, at 0 the result is 1.
        const float u = t - 1.0f;
        return 1.0f + u * u * ((overshoot + 1.0f) * u + overshoot);
    }
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    switch (ease) {
    case Ease::Linear:
        return "Linear";
    case Ease::InQuad:
        return "InQuad";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::OutCubic:
        return "OutCubic";
    case Ease::OutBack:
        return "OutBack";
    }
    return "Linear";
}
