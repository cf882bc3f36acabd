#pragma once
// DrivingInputWatch: tells a tutorial which driving control the player is using. Every frame it
// reads the inputs of the car the garage chose (whoever gives them: keys, stick, on-screen
// controls or the autopilot) and fires a control's event when it comes into use and again every
// half second of game time it stays in use, so a prompt shown while the player already holds its
// control sees it: onThrottle (pressing on), onSteer, onBrake (the brake, or the throttle
// backwards, as the keys brake), onHandbrake and onNitro.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class GameManager;
class TypeRegistry;

class DrivingInputWatch : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Ref<GameManager> manager;
    Event onThrottle;
    Event onSteer;
    Event onBrake;
    Event onHandbrake;
    Event onNitro;

protected:
    void OnEnable() override;
    void Update() override;

private:
    enum Control { Throttle, Steer, Brake, Handbrake, Nitro, kControls };
    void Watch(Control control, bool inUse, Event& event);

    // Seconds of use left until a control's event fires again; below 0 while it is at rest.
    float untilRepeat_[kControls] = {};
};
