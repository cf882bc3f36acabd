/*
 * Runs a level clock from two places that share time and stopTimer: a coroutine subtracts and
 * writes the time, and LateUpdate watches for its end. When time is up, LateUpdate sets stopTimer,
 * which ends the coroutine, and runs the revive offer on unscaled time. A spinner that has run out
 * or a declined revive both lead to LevelFail and switch this object off.
 */
#include "game/race/TimerScript.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/race/NewModeGameManager.h"

#include <cmath>
#include <fmt/format.h>

namespace {
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
} // namespace

std::string TimerScript::FormatClock(float seconds) {
    // A step can take the time a little below zero before the time-up check stops it.
    const double left = std::max(0.0, static_cast<double>(seconds));
    // Minutes do not roll over into hours: 3725 s reads "62:05".
    return fmt::format("{:02}:{:02}", static_cast<long long>(std::floor(left / 60.0)),
                       static_cast<long long>(std::floor(std::fmod(left, 60.0))));
}

// With the default rounding mode, 2.5 gives "2" and 3.5 gives "4"; -0.4 gives "0" without a sign.
std::string TimerScript::FormatCounter(float seconds) {
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    const long long whole = std::llround(std::nearbyint(static_cast<double>(seconds)));
    return std::to_string(whole == 0 ? 0 : whole);
}

// stopTimer must be cleared before this call, or the new coroutine ends without counting. running_
// tells whether clock_ still names a live coroutine, since CountDown clears it on leaving by
// itself.
void TimerScript::StartCoundownTimer() {
    if (running_) {
        StopCoroutine(clock_);
    }
    running_ = true;
    clock_ = StartCoroutine(CountDown());
}

Sequence TimerScript::CountDown() {
    // The flag is read before the wait, so a stop set during the wait still lets one last step
    // through.
    while (!stopTimer) {
        co_await NextFrame{};
        time -= Time::deltaTime();
        WriteClock();
    }
    running_ = false;
}

void TimerScript::WriteClock() {
    Text* clock = timerText.Get();
    if (clock == nullptr) {
        return;
    }
    // Once a frame: the label changes once a second, and a short text needs no allocation.
    std::string label = FormatClock(time);
    if (clock->text() != label) {
        clock->SetText(std::move(label));
    }
    // This only turns the label red; after time has been added, the colour stays until
    // SetClockWhite is called.
    if (time < kRedBelow) {
        clock->color = kRed;
    }
}

void TimerScript::SetClockWhite() {
    if (Text* clock = timerText.Get()) {
        clock->color = kWhite;
    }
}

void TimerScript::LateUpdate() {
    NewModeGameManager* manager = NewModeGameManager::instance.Get();
    // Repeats every frame while the time is this low, so a revive has to raise time as well as
    // clear stopTimer, or the next check freezes the game again.
    if (time < kTimeUpBelow) {
        stopTimer = true;
        Time::SetTimeScale(0.0f);
        if (manager != nullptr && manager->revivePanel) {
            manager->revivePanel->SetActive(true);
        }
        AudioListener::SetVolume(0.0f);
    }
    if (stopTimer && manager != nullptr) {
        if (!stopSpinner) {
            // The time scale is 0 here, so scaled time would never move the spinner. From a full
            // fill of 1, losing 0.14 a second brings it below 0.01 after about 7.1 s.
            const float dt = Time::unscaledDeltaTime();
            manager->counter -= dt;
            if (Image* spinner = manager->spinnerImage.Get()) {
                spinner->fillAmount -= kSpinnerPerSecond * dt;
            }
            if (Text* counter = manager->counterText.Get()) {
                std::string label = FormatCounter(manager->counter);
                if (counter->text() != label) {
                    counter->SetText(std::move(label));
                }
            }
        }
        if (const Image* spinner = manager->spinnerImage.Get();
            spinner != nullptr && spinner->fillAmount < 0.01f) {
            Time::SetTimeScale(1.0f);
            manager->LevelFail();
            if (manager->revivePanel) {
                manager->revivePanel->SetActive(false);
            }
            // Switching the object off keeps the time-up block above from freezing the game again
            // next frame, and the return keeps a pending decline from failing the level twice.
            gameObject().SetActive(false);
            return;
        }
    }
    // Handled apart from the spinner, so a decline also works while the spinner is frozen.
    if (adNotAvailabe) {
        Time::SetTimeScale(1.0f);
        if (manager != nullptr) {
            manager->LevelFail();
        }
        adNotAvailabe = false;
        Log::Info("TimedLevels", "the revive was declined or not granted; the level fails");
        gameObject().SetActive(false);
    }
}

void TimerScript::Reflect(TypeRegistry& registry) {
    registry.Add<TimerScript>("TimerScript")
        .Field("time", &TimerScript::time)
        .Field("stopTimer", &TimerScript::stopTimer)
        .Field("stopSpinner", &TimerScript::stopSpinner)
        .Field("adNotAvailabe", &TimerScript::adNotAvailabe)
        .Field("timerText", &TimerScript::timerText)
        .Operation("StartCoundownTimer", &TimerScript::StartCoundownTimer);
}
