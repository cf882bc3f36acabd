#pragma once
// DrivingControls: the logic behind the on-screen driving buttons. Each button reports press and
// release; the held buttons become PlayerDrivingInput (throttle, brake, steering from left/right,
// handbrake, nitro), the same input the keyboard writes. Disabling the controls lets go of every
// button.

#include "engine/core/Component.h"

class TypeRegistry;

class DrivingControls : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    DrivingControls() : Component(false) {}

    void PressThrottle(bool pressed);
    void PressBrake(bool pressed);
    void PressLeft(bool pressed);
    void PressRight(bool pressed);
    void PressHandbrake(bool pressed);
    void PressNitro(bool pressed);
    /// Lets go of every button.
    void ReleaseAll();

protected:
    void OnDisable() override;

private:
    void Publish() const;

    bool throttle_ = false;
    bool brake_ = false;
    bool left_ = false;
    bool right_ = false;
    bool handbrake_ = false;
    bool nitro_ = false;
};
