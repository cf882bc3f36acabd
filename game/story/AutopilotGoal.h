#pragma once
// AutopilotGoal: marks a place in a story level the autopilot heads for, beside the trigger volume
// that does the level's work there: a goal for the car (tag "Car"), or with `walk` one for the
// on-foot character (tag "Player"). It counts as reached once that one enters it, until it is
// switched on again. `press` names a button a player presses there (a zone's action button):
// the autopilot presses it while it is shown after the goal is reached.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class TypeRegistry;

class AutopilotGoal : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    bool walk = false;
    Ref<GameObject> press;

    bool reached() const { return reached_; }

    void OnTriggerEnter(Collider& other) override;

protected:
    void OnEnable() override { reached_ = false; }

private:
    bool reached_ = false;
};
