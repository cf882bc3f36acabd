/*
 * Holds pointers to ribbons it does not own, in joining order; joining twice or leaving twice
 * changes nothing.
 */
#include "sdk/spline/RoadRibbonRegistry.h"

#include <algorithm>

void RoadRibbonRegistry::Join(RoadRibbon& ribbon) {
    if (std::find(ribbons_.begin(), ribbons_.end(), &ribbon) == ribbons_.end()) {
        ribbons_.push_back(&ribbon);
    }
}

void RoadRibbonRegistry::Leave(RoadRibbon& ribbon) {
    std::erase(ribbons_, &ribbon);
}
