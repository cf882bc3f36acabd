/*
 * Adds an early event and analytics to the Activity1 steps, whose Started, Completed and Failed
 * hooks lead into SendEvent.
 */
#include "game/story/Activity.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/analytics/GAScript.h"

void Activity::OnEnable() {
    // This override replaces the base OnEnable, so it has to start the delayed sequence itself,
    // after OnPreInit.
    OnPreInit.Invoke();
    OnActivityInit();
}

void Activity::Init() {
    OnPreInit.Invoke();
}

void Activity::SendEvent(int status) {
    if (GAScript::HasInstance()) {
        GAScript::Instance().LevelProgression("Level_" + levelname, status);
    }
}

void Activity::Reflect(TypeRegistry& registry) {
    registry.Add<Activity>("Activity", "Activity1")
        .Field("levelname", &Activity::levelname)
        .Field("OnPreInit", &Activity::OnPreInit)
        .Operation("SendEvent", &Activity::SendEvent);
}
