#pragma once
// StuntCoin: a coin on the stunt course. The player's car (tagged "Car") touching it hands the
// coin to the race, which pays, hides it and brings it back a few seconds later.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TypeRegistry;

namespace Varek {

class StuntModeManager;

class StuntCoin : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    StuntCoin() : Component(false) {}

    /// The race to report to.
    Ref<StuntModeManager> manager;

    void OnTriggerEnter(Collider& other) override;
};

} // namespace Varek
