#pragma once
// SlowMotionGame: a jump ramp of the stunt course. When the driven car (tagged "Car") enters it
// at 40 km/h or more, the next 3 s of real time run at a quarter speed. Every entry starts its
// own sequence, and each one puts the time scale back to 1 when its 3 s are up, even when it did
// not slow the game. Outside a stunt race a ramp does nothing.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

class TypeRegistry;

namespace Varek {

class SlowMotionGame : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    SlowMotionGame() : Component(false) {}

    static constexpr float kSpeedThreshold = 40.0f; // km/h
    static constexpr float kSlowTimeScale = 0.25f;
    static constexpr double kSlowSeconds = 3.0; // real time

    void OnTriggerEnter(Collider& other) override;

private:
    Sequence SlowTheGameOnStunt();
};

} // namespace Varek
