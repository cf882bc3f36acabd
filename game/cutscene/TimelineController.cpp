/*
 * Starts cutscenes in one of two ways. Play hands an id to the scene's TimelineManager, which owns
 * the director and the skip button used for it. PlayThisTimeline bypasses the manager: it plays
 * this controller's own asset on the given director and points this controller's skip button at
 * its own SkipCutscene.
 */
#include "game/cutscene/TimelineController.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/cutscene/TimelineManager.h"

#include <sstream>

void TimelineController::OnEnable() {
    if (!canInitTimeLineManager) {
        return;
    }
    if (TimelineManager* manager = TimelineManager::Instance()) {
        manager->isTimeLine(false);
    }
}

void TimelineController::Play() {
    // Set before the call below, because PlayFromTimelines reads the flag to decide whether to
    // schedule the skip button. The flag is shared, so each Play replaces the previous trigger's
    // choice.
    TimelineManager::CanShowSkipBtn = showSkipBtn;
    if (TimelineManager* manager = TimelineManager::Instance()) {
        manager->PlayFromTimelines(Cutscene);
    }
}

void TimelineController::Play(float Time) {
    StartCoroutine(PlayAfter(Time));
}

// The cutscene id and showSkipBtn are read when the wait ends, so changes made during the delay
// count.
Sequence TimelineController::PlayAfter(float seconds) {
    co_await Seconds{seconds};
    Play();
}

void TimelineController::PlayThisTimeline(Ref<PlayableDirector> player) {
    if (PlayableDirector* director = player.Get()) {
        director->Play(OverideThisTimeline);
    }
    // Kept because the button calls SkipCutscene later and without an argument.
    playableDirector = player;
    Button* button = SkipButton.Get();
    if (button == nullptr) {
        Log::Error("Cutscene", "NoSkipButtton");
        return;
    }
    // Clearing first keeps repeated plays from stacking handlers on the button.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(*this, &TimelineController::SkipCutscene);
}

void TimelineController::LogPlayHead() const {
    const PlayableDirector* director = playableDirector.Get();
    std::ostringstream line;
    line << "Duration: " << (director != nullptr ? director->duration() : 0.0)
         << " Time: " << (director != nullptr ? director->time() : 0.0);
    Log::Error("Cutscene", line.str());
}

void TimelineController::SkipCutscene() {
    LogPlayHead();
    if (PlayableDirector* director = playableDirector.Get()) {
        // A 12 s timeline jumps to 11.8 s and plays out its last 0.2 s.
        director->SetTime(director->duration() - TimelineManager::kSkipLeadOut);
    }
    LogPlayHead();
}

// Play is overloaded, so the casts say which version each registration means.
void TimelineController::Reflect(TypeRegistry& registry) {
    registry.Add<TimelineController>("TimelineController")
        .Field("Cutscene", &TimelineController::Cutscene)
        .Field("OverideThisTimeline", &TimelineController::OverideThisTimeline)
        .Field("SkipButton", &TimelineController::SkipButton)
        .Field("canInitTimeLineManager", &TimelineController::canInitTimeLineManager)
        .Field("showSkipBtn", &TimelineController::showSkipBtn)
        .Operation("Play", static_cast<void (TimelineController::*)()>(&TimelineController::Play))
        .Operation("Play", static_cast<void (TimelineController::*)(float)>(&TimelineController::Play))
        .Operation("PlayThisTimeline", &TimelineController::PlayThisTimeline)
        .Operation("SkipCutscene", &TimelineController::SkipCutscene);
}
