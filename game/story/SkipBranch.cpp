/*
 * Picks one of two events from the cutscene service's skip flag as it stands when Branch is
 * called.
 */
#include "game/story/SkipBranch.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/cutscene/TimelineManager.h"

void SkipBranch::Branch() {
    const TimelineManager* cutscenes = TimelineManager::Instance();
    // With no cutscene service the cutscene counts as watched, so each call fires exactly one
    // event.
    if (cutscenes != nullptr && cutscenes->skipBtnPressed) {
        onSkipped.Invoke();
    } else {
        onWatched.Invoke();
    }
}

void SkipBranch::Reflect(TypeRegistry& registry) {
    registry.Add<SkipBranch>("SkipBranch")
        .Field("onWatched", &SkipBranch::onWatched)
        .Field("onSkipped", &SkipBranch::onSkipped)
        .Operation("Branch", &SkipBranch::Branch);
}
