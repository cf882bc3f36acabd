#pragma once
// TimelineBinding: the scene object that a director supplies for one binding name of its timelines.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

struct TimelineBinding {
    /// The name the timeline's tracks and shots use.
    std::string name;
    Ref<GameObject> target;
};
