#pragma once
// StuntCheckPoint: a checkpoint volume of the stunt course. While active it reports the player's
// car (tagged "Car") to the race once; the race then hides it and shows the next one.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TypeRegistry;

namespace Varek {

class StuntModeManager;

class StuntCheckPoint : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    StuntCheckPoint() : Component(false) {}

    /// The race to report to.
    Ref<StuntModeManager> manager;

    void OnTriggerEnter(Collider& other) override;
};

} // namespace Varek
