#pragma once
// CarsInfo: one car of the garage, as the designer lays it out in the scene. Its index in the
// garage's list is the car index that every mode uses for its own car arrays.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Varek {

struct CarsInfo {
    /// The car's showroom object; only the car in view is shown.
    Ref<GameObject> carObj;
    /// The price in cash.
    int unlockPrice = 0;
    /// Owned: loaded from the stored ownership list at start and set when the car is bought.
    bool isUnlocked = false;
};

} // namespace Varek
