/*
 * Runs a race start as one coroutine: Count shows the numbers, then Go releases the cars and
 * announces the start. OnEnable resets the state first, so the component can be switched on again
 * for another run. held_ remembers whose controller was switched off, and both Go and OnDisable
 * release through it, so the car is freed by whichever comes first.
 */
#include "game/story/StoryRaceStart.h"

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/story/DistanceTracker.h"
#include "game/story/GameManager.h"
#include "sdk/vehicle/AICarController.h"
#include "sdk/vehicle/CarController.h"

#include <string>

namespace {

constexpr float kGoShownSeconds = 1.0f;

} // namespace

void StoryRaceStart::OnEnable() {
    started_ = false;
    SetShown(false);
    // Held before the coroutine starts, so the car cannot drive during the delay either.
    Hold(true);
    StartCoroutine(Count());
}

void StoryRaceStart::OnDisable() {
    Hold(false);
}

CarController* StoryRaceStart::ChosenCar() const {
    const GameManager* story = manager.Get();
    const int chosen = GameManager::carselected;
    if (story == nullptr || chosen < 0 || chosen >= static_cast<int>(story->cars.size())) {
        return nullptr;
    }
    GameObject* car = story->cars[static_cast<std::size_t>(chosen)].Get();
    return car != nullptr ? car->GetComponent<CarController>() : nullptr;
}

void StoryRaceStart::Hold(bool held) {
    // The car is looked up only when taking hold. Letting go uses the remembered one, so a changed
    // selection cannot leave the first car with its controller off.
    if (held) {
        held_ = ChosenCar();
    }
    if (CarController* car = held_.Get()) {
        car->SetEnabled(!held);
    }
    // Once forgotten, the car is not switched on again by a second release, such as OnDisable
    // after Go.
    if (!held) {
        held_ = nullptr;
    }
}

Sequence StoryRaceStart::Count() {
    if (delay > 0.0f) {
        co_await Seconds{delay};
    }
    // With 3 this shows 3, 2 and 1 for a second each; at 0 or below the loop is skipped and GO!
    // follows straight after the delay.
    for (int left = seconds; left > 0; --left) {
        Show(std::to_string(left).c_str());
        co_await Seconds{1.0};
    }
    Show("GO!");
    Go();
    co_await Seconds{kGoShownSeconds};
    SetShown(false);
}

void StoryRaceStart::SetShown(bool shown) {
    if (GameObject* panel = countdown.Get()) {
        panel->SetActive(shown);
    }
}

void StoryRaceStart::Show(const char* text) {
    if (Text* label = countdownText.Get()) {
        label->SetText(text);
    }
    SetShown(true);
}

void StoryRaceStart::Go() {
    started_ = true;
    Hold(false);
    if (AICarController* driver = racer.Get()) {
        driver->SetEnabled(true);
    }
    DistanceTracker* tracker = standing.Get();
    if (const CarController* car = ChosenCar(); tracker != nullptr && car != nullptr) {
        // Indexing an empty vector is undefined, so slot 0 is made first; entries after it keep
        // their places.
        if (tracker->publicCars.empty()) {
            tracker->publicCars.emplace_back();
        }
        tracker->publicCars[0] = car->transform();
    }
    // Fired last, so listeners find the chosen car released and the tracker already set.
    onGo.Invoke();
}

void StoryRaceStart::Reflect(TypeRegistry& registry) {
    registry.Add<StoryRaceStart>("StoryRaceStart")
        .Field("delay", &StoryRaceStart::delay)
        .Field("seconds", &StoryRaceStart::seconds)
        .Field("countdown", &StoryRaceStart::countdown)
        .Field("countdownText", &StoryRaceStart::countdownText)
        .Field("racer", &StoryRaceStart::racer)
        .Field("standing", &StoryRaceStart::standing)
        .Field("manager", &StoryRaceStart::manager)
        .Field("onGo", &StoryRaceStart::onGo)
        .ReadOnly("started", &StoryRaceStart::started);
}
