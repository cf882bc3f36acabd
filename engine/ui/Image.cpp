#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

void Image::SetFillAmount(float amount) {
    fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}
