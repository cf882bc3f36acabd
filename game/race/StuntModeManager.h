#pragma once
// StuntModeManager: the stunt-drift race's controller. For now it only holds the car the garage
// chose for the stunt race; the race flow itself (intro, start, checkpoints, finish) arrives
// with the race controller. The chosen car lives in a static, so it crosses the load into the
// gameplay scene, and every fresh engine starts again from car 0.

#include "engine/core/Component.h"

namespace Varek {

class StuntModeManager : public Component {
public:
    /// The garage's chosen car index; written by the garage, read when the race places the car.
    static inline int selectedCar = 0;

    // Defined beside the reset of selectedCar, so whatever makes this type links that reset too.
    std::string_view TypeName() const override;
};

} // namespace Varek
