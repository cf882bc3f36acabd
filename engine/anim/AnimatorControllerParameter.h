#pragma once
// AnimatorControllerParameter: one parameter an animator controller declares, with its default.

#include <string>

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    /// Also the starting state of a trigger.
    bool defaultBool = false;
};
