#pragma once
// CarTriggerEnter1: the finish line of a story race. The order is decided when the player's car
// (tag "Car") crosses: Ai at once if the AI racer (tag "Racer") crossed at any time before, else
// After 0.5 s of scaled time later. The racer crossing sets Aibool, which stays set for the life of
// the component, and 1 s later makes Aicar kinematic so the racer stops where it is. Every entering
// collider counts; the waits are dropped when the line's object is switched off.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Rigidbody.h"

class TypeRegistry;

class CarTriggerEnter1 : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    CarTriggerEnter1() : Component(false) {}

    static constexpr double kAfterDelay = 0.5;     // seconds of scaled time
    static constexpr double kRacerStopDelay = 1.0; // seconds of scaled time

    /// The AI racer has crossed.
    bool Aibool = false;
    /// The player's car crossed first.
    Event After;
    /// The player's car crossed after the AI racer.
    Event Ai;
    /// The AI racer's body, stopped after it crosses.
    Ref<Rigidbody> Aicar;

    void OnTriggerEnter(Collider& other) override;

private:
    Sequence Delay();
    Sequence Aidelay();
};
