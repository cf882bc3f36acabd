#pragma once
// GoalVolume: the place a story level sends the player to, as a trigger volume. The player's car
// (tag "Car") or the on-foot player (tag "Player") entering it fires onReached, once per
// activation; the autopilot's story route drives to the active one.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class TypeRegistry;

class GoalVolume : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    Event onReached;

    bool reached() const { return reached_; }

    void OnTriggerEnter(Collider& other) override;

protected:
    void OnEnable() override { reached_ = false; }

private:
    bool reached_ = false;
};
