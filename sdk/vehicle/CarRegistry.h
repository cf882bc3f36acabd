#pragma once
// CarRegistry: the enabled car controllers (on active objects), in the order they were enabled.
// A controller joins when it is enabled and leaves when it is disabled or destroyed, so whatever
// follows every car (the tyre marks) reads this list instead of searching the scenes each frame.

#include "engine/core/EngineService.h"

#include <vector>

class CarController;
class Engine;

class CarRegistry final : public EngineService {
public:
    explicit CarRegistry(Engine&) { cars_.reserve(16); }

    /// Enabled cars, the earliest enabled first. A car destroyed this frame stays listed until
    /// the end of the frame (it reads IsDestroyed()), as every deferred destroy does.
    const std::vector<CarController*>& cars() const { return cars_; }

private:
    friend class CarController;
    void Join(CarController& car);
    void Leave(CarController& car);

    std::vector<CarController*> cars_;
};
