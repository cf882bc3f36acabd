/*
 * Takes a step through start, completion and failure, each time firing an event and then calling a
 * virtual hook for the deriving class. The delayed completion ends in the immediate one, so the
 * reward is paid in one place.
 */
#include "game/story/Activity1.h"

#include "engine/core/Awaitables.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/shell/PlayerPrefsManager.h"

void Activity1::OnEnable() {
    OnActivityInit();
}

void Activity1::OnActivityInit() {
    StartCoroutine(StartAfter(OnInitDelayTimer));
}

void Activity1::ActivityComplete(float delay) {
    StartCoroutine(CompleteAfter(delay));
}

void Activity1::ActivityComplete() {
    // The cash is stored before the event fires, so OnComplete listeners already read the new
    // total: 500 has become 1500.
    PlayerPrefsManager::SetCashPref(PlayerPrefsManager::CashPref() + kReward);
    OnComplete.Invoke();
    Completed();
}

void Activity1::ActivityFailed() {
    // Failing leaves the cash alone and does not stop a delayed completion that is already
    // waiting.
    OnFailed.Invoke();
    Failed();
}

Sequence Activity1::StartAfter(float delay) {
    co_await Seconds{delay};
    // OnInit fires before the hook, so in an Activity it comes ahead of the analytics start event.
    OnInit.Invoke();
    Started();
}

Sequence Activity1::CompleteAfter(float delay) {
    co_await Seconds{delay};
    ActivityComplete();
}

void Activity1::Reflect(TypeRegistry& registry) {
    registry.Add<Activity1>("Activity1")
        .Field("OnInitDelayTimer", &Activity1::OnInitDelayTimer)
        .Field("OnInit", &Activity1::OnInit)
        .Field("OnComplete", &Activity1::OnComplete)
        .Field("OnFailed", &Activity1::OnFailed)
        .Operation("Init", &Activity1::Init)
        .Operation("OnActivityInit", &Activity1::OnActivityInit)
        .Operation("ActivityComplete", static_cast<void (Activity1::*)(float)>(&Activity1::ActivityComplete))
        .Operation("ActivityComplete", static_cast<void (Activity1::*)()>(&Activity1::ActivityComplete))
        .Operation("ActivityFailed", &Activity1::ActivityFailed);
}
