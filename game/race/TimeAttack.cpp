/*
 * Takes frame time off a story countdown and, on the step that reaches zero, stops the clock
 * before failing the level and freezing the time scale. ShowTimmerUi only sets and shows the time;
 * startTime gates Update, so a clock that is shown but not started keeps its value.
 */
#include "game/race/TimeAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/race/StuntModeManager.h"
#include "game/story/GameManager.h"

void TimeAttack::ShowTimmerUi(float time) {
    t = time;
    SetTimerText(t);
    gameObject().SetActive(true);
}

void TimeAttack::Update() {
    if (!startTime) {
        return;
    }
    left_.Lose(t, Time::deltaTime());
    SetTimerText(t);
    if (t > 0.0f) {
        return;
    }
    // Clearing the flag first makes the time-up steps run once: later frames return at the top
    // until the clock is started again.
    startTime = false;
    t = 0.0f;
    SetTimerText(0.0f);
    if (GameManager* story = GameManager::Instance.Get()) {
        story->GameOver();
    } else {
        Log::Warning("Story",
                     "the time attack on " + gameObject().Name() + " ran out with no story level to fail");
    }
    // Reached with or without a story manager, so running out freezes the game in both cases.
    Time::SetTimeScale(0.0f);
}

void TimeAttack::SetTimerText(float time) {
    // Every frame: the label changes once a second, and a short text needs no allocation.
    std::string label = Varek::StuntModeManager::FormatClock(time);
    if (Text* clock = timerTxt.Get(); clock != nullptr && clock->text() != label) {
        clock->SetText(std::move(label));
    }
}

void TimeAttack::Reflect(TypeRegistry& registry) {
    registry.Add<TimeAttack>("TimeAttack")
        .Field("timerTxt", &TimeAttack::timerTxt)
        .Field("startTime", &TimeAttack::startTime)
        .Field("t", &TimeAttack::t)
        .Operation("ShowTimmerUi", &TimeAttack::ShowTimmerUi)
        .Operation("StartTimmer", &TimeAttack::StartTimmer)
        .Operation("StopTimmer", &TimeAttack::StopTimmer);
}
