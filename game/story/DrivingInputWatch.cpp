/*
 * Turns the chosen car's continuous inputs into repeating tutorial events. Update finds the car
 * through GameManager's carselected and cars, reduces each input to used or not used, and hands
 * that to Watch, which keeps one countdown per control in untilRepeat_. With no valid car the
 * frame is skipped and the countdowns stay as they are.
 */
#include "game/story/DrivingInputWatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/story/GameManager.h"
#include "sdk/vehicle/CarController.h"

#include <cmath>

namespace {

constexpr float kInUse = 0.3f; // a pedal or the wheel past this counts as used

constexpr float kRepeatSeconds = 0.5f;

} // namespace

// Puts each control at rest, so one already held when the component is switched on fires on its
// first Update.
void DrivingInputWatch::OnEnable() {
    for (float& left : untilRepeat_) {
        left = -1.0f;
    }
}

void DrivingInputWatch::Watch(Control control, bool inUse, Event& event) {
    float& left = untilRepeat_[control];
    if (!inUse) {
        left = -1.0f;
        return;
    }
    // A resting control (-1) is not counted down; it is already below 0, so it fires at once and
    // starts at 0.5. At 0.125 s a frame it fires again on the fourth frame after that.
    left -= left < 0.0f ? 0.0f : Time::deltaTime();
    if (left <= 0.0f) {
        left = kRepeatSeconds;
        event.Invoke();
    }
}

void DrivingInputWatch::Update() {
    const GameManager* story = manager.Get();
    const int chosen = GameManager::carselected;
    if (story == nullptr || chosen < 0 || chosen >= static_cast<int>(story->cars.size())) {
        return;
    }
    const GameObject* car = story->cars[static_cast<std::size_t>(chosen)].Get();
    const CarController* controls = car != nullptr ? car->GetComponent<CarController>() : nullptr;
    if (controls == nullptr) {
        return;
    }
    Watch(Throttle, controls->throttle > kInUse, onThrottle);
    Watch(Steer, std::abs(controls->steer) > kInUse, onSteer);
    // A throttle of -0.5 fires onBrake and not onThrottle, which needs more than +0.3.
    Watch(Brake, controls->brake > kInUse || controls->throttle < -kInUse, onBrake);
    Watch(Handbrake, controls->handbrake, onHandbrake);
    Watch(Nitro, controls->nitro, onNitro);
}

void DrivingInputWatch::Reflect(TypeRegistry& registry) {
    registry.Add<DrivingInputWatch>("DrivingInputWatch")
        .Field("manager", &DrivingInputWatch::manager)
        .Field("onThrottle", &DrivingInputWatch::onThrottle)
        .Field("onSteer", &DrivingInputWatch::onSteer)
        .Field("onBrake", &DrivingInputWatch::onBrake)
        .Field("onHandbrake", &DrivingInputWatch::onHandbrake)
        .Field("onNitro", &DrivingInputWatch::onNitro);
}
