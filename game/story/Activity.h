#pragma once
// Activity: one story level, a child of the activity container. As an Activity1, with a name and
// analytics: enabled, it fires OnPreInit at once and, after its start delay, OnInit and the
// progression start event "Level_" + levelname (status 1); a completion sends status 2 and a
// failure status 3.

#include "game/story/Activity1.h"

#include <string>

class Activity : public Activity1 {
public:
    static void Reflect(TypeRegistry& registry);

    std::string levelname;
    Event OnPreInit;

    /// Fires OnPreInit.
    void Init() override;
    /// The progression event of this level, when the analytics facade exists.
    void SendEvent(int status);

protected:
    void OnEnable() override;
    void Started() override { SendEvent(1); }
    void Completed() override { SendEvent(2); }
    void Failed() override { SendEvent(3); }
};
