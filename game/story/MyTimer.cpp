/*
 * Takes time off a level's countdown, draws it and leaves the level when it runs out. Update
 * drives the whole path: left_ lowers textCount, WriteTime formats it, and checkTime ends the run.
 * setval gates both Update and checkTime, and checkTime clears it, so a repeated call does nothing
 * while it stays false.
 */
#include "game/story/MyTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingCast.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/shell/LoadingScript.h"
#include "game/story/GameManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iterator>

void MyTimer::Update() {
    if (!setval) {
        return;
    }
    left_.Lose(textCount, Time::deltaTime());
    if (Text* label = timerText.Get()) {
        WriteTime(textCount, shown_);
        // The text changes about once a second, so the label is left alone on the frames between.
        if (label->text() != shown_) {
            label->SetText(shown_);
        }
    }
    // The negated comparison is also true for NaN, so such a time ends the countdown instead of
    // letting it run on for ever.
    if (!(textCount > 0.0f)) {
        checkTime();
    }
}

void MyTimer::WriteTime(float seconds, std::string& out) {
    // The last step takes the time a little below zero; the display stops at 0:0.
    const double left = std::max(0.0, static_cast<double>(seconds));
    // The fraction is cut off: 60.9 reads 1:0, and 0.4 already reads 0:0 while the countdown still
    // runs.
    const auto whole = SaturatingCast::To<long long>(left);
    out.clear();
    fmt::format_to(std::back_inserter(out), "{}:{}", whole / 60, whole % 60);
}

void MyTimer::checkTime() {
    if (!setval) {
        return;
    }
    GameManager* story = GameManager::Instance.Get();
    if (Varek::Ui::LoadingScript* loading = story != nullptr ? story->loading.Get() : nullptr) {
        loading->LoadScene("MainMenu");
    } else {
        Log::Error("Story", "the level timer on " + gameObject().Name() +
                                " ran out with no story loading screen to leave through");
    }
    // Cleared on the error path too, so a missing loading screen is logged once and not every
    // frame.
    setval = false;
    SetEnabled(false);
}

void MyTimer::Reflect(TypeRegistry& registry) {
    registry.Add<MyTimer>("MyTimer")
        .Field("timerText", &MyTimer::timerText)
        .Field("levelTime", &MyTimer::levelTime)
        .Field("textCount", &MyTimer::textCount)
        .Field("setval", &MyTimer::setval)
        .Operation("checkTime", &MyTimer::checkTime)
        .Operation("boolenbabled", &MyTimer::boolenbabled);
}
