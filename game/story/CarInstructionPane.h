#pragma once
// CarInstructionPane: the prompt panel of the driving tutorial. The scene binds each car control
// to its check and each event to the tutorial's next step; a check fires its control's event
// after a short wait in scaled time, and only while the panel is shown: a control used while the
// panel is hidden is not counted, also not later. Each call has its own wait, so three brakes in a
// row fire brake three times; hiding the panel drops the waits still running.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"

class TypeRegistry;

class CarInstructionPane : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    CarInstructionPane() : Component(false) {}

    static constexpr double kControlDelay = 2.0;  // race, brake, handbrake, nitro
    static constexpr double kMovementDelay = 0.1; // steering

    Event race;
    Event brake;
    Event handbrake;
    Event nitro;
    Event movement;

    void Checkrace() { Check(kControlDelay, race); }
    void Checkbrake() { Check(kControlDelay, brake); }
    void Checkhandbrake() { Check(kControlDelay, handbrake); }
    void CheckNitro() { Check(kControlDelay, nitro); }
    void CheckMovement() { Check(kMovementDelay, movement); }

private:
    void Check(double delay, Event& control);
    Sequence FireAfter(double delay, Event* control);
};
