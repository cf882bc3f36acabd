#pragma once
// AnimatorControllerLayer: one layer of an animator controller and the weight it starts with.

#include <string>

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
};
