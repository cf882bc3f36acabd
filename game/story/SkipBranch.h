#pragma once
// SkipBranch: lets a level go on one way after a cutscene the player watched and another after
// one the player skipped, as the cutscene service records a press of its Skip button.
// Branch fires onSkipped or onWatched.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class TypeRegistry;

class SkipBranch : public Component {
public:
    static void Reflect(TypeRegistry& registry);

    SkipBranch() : Component(false) {}

    Event onWatched;
    Event onSkipped;

    void Branch();
};
