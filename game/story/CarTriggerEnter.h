#pragma once
// CarTriggerEnter: a checkpoint of a story level. The player's car (tag "Car") entering it fires
// EnterBefore at once and After 0.5 s of scaled time later; the AI racer (tag "Racer") fires Ai at
// once. Every entering collider counts, so a car with several colliders fires once per collider.
// A pending After is dropped when the volume's object is switched off.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"

class TypeRegistry;

class CarTriggerEnter : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    CarTriggerEnter() : Component(false) {}

    static constexpr double kAfterDelay = 0.5; // seconds of scaled time

    Event EnterBefore;
    Event After;
    Event Ai;

    void OnTriggerEnter(Collider& other) override;

private:
    Sequence Delay();
};
