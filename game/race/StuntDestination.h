#pragma once
// StuntDestination: the finish of the stunt course. It tells the race which car arrived: the AI
// car (the one the race's aiCar drives) or the player's (tagged "Car"). Each car is reported once
// per activation, however many colliders it has.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TypeRegistry;

namespace Varek {

class StuntModeManager;

class StuntDestination : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    StuntDestination() : Component(false) {}

    /// The race to report to.
    Ref<StuntModeManager> manager;

    void OnTriggerEnter(Collider& other) override;

protected:
    void OnEnable() override;

private:
    bool aiReported_ = false;
    bool playerReported_ = false;
};

} // namespace Varek
