/*
 * Joining twice lists a car once; leaving when unlisted does nothing; order is kept.
 */
#include "sdk/vehicle/CarRegistry.h"

#include <algorithm>

void CarRegistry::Join(CarController& car) {
    if (std::find(cars_.begin(), cars_.end(), &car) == cars_.end()) {
        cars_.push_back(&car);
    }
}

void CarRegistry::Leave(CarController& car) {
    std::erase(cars_, &car);
}
