#pragma once
// FinishTrigger: a timed level's finish line. The player's car (tag "Car") entering its trigger
// volume reports the finish to the running controller at every entry; the controller completes
// the level once.

#include "engine/core/Component.h"

class TypeRegistry;

class FinishTrigger : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    FinishTrigger() : Component(false) {}

    void OnTriggerEnter(Collider& other) override;
};
